#include "platform/window/ClipboardPasteboard.h"

#include <gtk/gtk.h>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {
using Done = std::function<void(const std::string& text)>;
}  // namespace

ClipboardPasteboard::ClipboardPasteboard(Which which)
    : clipboard_(gtk_clipboard_get(which == Which::Clipboard ? GDK_SELECTION_CLIPBOARD : GDK_SELECTION_PRIMARY)) {}

void ClipboardPasteboard::readText(Done done) {
    // GTK always calls back, with no text when there is none or its owner did not answer.
    gtk_clipboard_request_text(
        clipboard_,
        [](GtkClipboard*, const gchar* text, gpointer data) {
            std::shared_ptr<Done> call(static_cast<Done*>(data));
            RunLoop::main().post([call, text = std::string(text ? text : "")] { (*call)(text); });
        },
        new Done(std::move(done)));
}

void ClipboardPasteboard::writeText(const std::string& text) {
    gtk_clipboard_set_text(clipboard_, text.c_str(), static_cast<gint>(text.size()));
    // A clipboard manager may keep it after the app ends.
    gtk_clipboard_set_can_store(clipboard_, nullptr, 0);
}

}  // namespace platform
