#pragma once
// A pasteboard over one of the desktop's clipboards, through GTK: the clipboard of copy and paste, or
// the primary selection that the middle button pastes. Text read comes back on a run-loop turn, so the
// field it goes into changes where every other change happens.

#include "platform/ui/Pasteboard.h"

typedef struct _GtkClipboard GtkClipboard;

namespace platform {

class ClipboardPasteboard : public Pasteboard {
public:
    enum class Which { Clipboard, Selection };

    explicit ClipboardPasteboard(Which which);

    void readText(std::function<void(const std::string& text)> done) override;
    void writeText(const std::string& text) override;

private:
    GtkClipboard* clipboard_;
};

}  // namespace platform
