/*
 * Lets image pickers open a desktop file chooser while this object lives: the constructor
 * registers open() with ImagePickerController and the destructor unregisters it. Each open()
 * builds a modal chooser filtered to PNG and JPEG files, starting in the user's pictures folder,
 * and ties an Open record to its response signal. On accept, pictureAt reads the file. A file that
 * does not decode shows a warning and keeps the chooser open. Otherwise the named image, or a
 * cancel for any other response, reaches the picker through a task posted to the main run loop.
 */
#include "platform/window/PhotoLibraryChooser.h"

#include <gtk/gtk.h>

#include <fstream>
#include <iterator>

#include "platform/foundation/RunLoop.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

constexpr const char* kTitle = "选择照片";
constexpr const char* kNotAPicture = "这个文件不是可用的图片";
constexpr const char* kNotAPictureDetail = "请选择一张 PNG 或 JPEG 格式的照片。";

// When there is no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole string comes
// back; "/home/u/cat.png" gives "cat.png".
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

// One chooser shown for one picker.
struct PhotoLibraryChooser::Open {
    // Weak, so a picker that went away while the chooser was up gets no answer: the posted task
    // locks it and returns on null.
    std::weak_ptr<ImagePickerController> picker;

    // The answer goes to the picker on a run-loop turn, where the app's changes are painted.
    void answer(std::shared_ptr<Image> image) const {
        RunLoop::main().post([picker = picker, image = std::move(image)] {
            auto shown = picker.lock();
            if (!shown) return;
            if (image) shown->choose(image);
            else shown->cancel();
        });
    }

    static void responded(GtkDialog* dialog, int response, Open* self) {
        if (response == GTK_RESPONSE_ACCEPT) {
            char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
            // A null filename becomes an empty path, which pictureAt cannot open, so it leads to
            // the warning rather than a crash.
            const std::string path = file ? file : "";
            g_free(file);
            auto image = pictureAt(path);
            if (!image) {
                // The chooser stays open for another file.
                GtkWidget* message = gtk_message_dialog_new(GTK_WINDOW(dialog), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                                            GTK_BUTTONS_CLOSE, "%s", kNotAPicture);
                gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message), "%s", kNotAPictureDetail);
                // The warning destroys itself on its own response, whichever button or close ends
                // it.
                g_signal_connect(message, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
                gtk_widget_show(message);
                // Returning before gtk_widget_destroy keeps the dialog, its signal connection and
                // so this Open alive for the next choice.
                return;
            }
            image->setName(baseName(path));
            self->answer(image);
        } else {
            self->answer(nullptr);
        }
        // Destroying the dialog releases its signal connection, whose destroy notify deletes this
        // Open; self must not be used after this line.
        gtk_widget_destroy(GTK_WIDGET(dialog));
    }
};

// The lambda captures this, so the destructor must clear the chooser before this object goes.
PhotoLibraryChooser::PhotoLibraryChooser(GtkWidget* toplevel) : toplevel_(toplevel) {
    // Taken back by the destructor.
    ImagePickerController::setChooser([this](const auto& picker) { open(picker); });
}

PhotoLibraryChooser::~PhotoLibraryChooser() { ImagePickerController::setChooser(nullptr); }

std::shared_ptr<Image> PhotoLibraryChooser::pictureAt(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return nullptr;
    const std::streamoff size = file.tellg();
    // An empty file, a failed tellg (-1) or one above kLargestFile (32 << 20 = 33554432 bytes) is
    // refused before any byte is read.
    if (size <= 0 || static_cast<std::size_t>(size) > kLargestFile) return nullptr;
    file.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), size)) return nullptr;
    return Image::fromData(bytes);
}

void PhotoLibraryChooser::open(const std::shared_ptr<ImagePickerController>& picker) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(kTitle, GTK_WINDOW(toplevel_), GTK_FILE_CHOOSER_ACTION_OPEN, "取消",
                                                    GTK_RESPONSE_CANCEL, "选择", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileFilter* pictures = gtk_file_filter_new();
    gtk_file_filter_set_name(pictures, "图片 (PNG, JPEG)");
    // A file shows when it matches either a MIME type or a pattern; patterns compare
    // case-sensitively, so both cases are listed.
    for (const char* type : {"image/png", "image/jpeg"}) gtk_file_filter_add_mime_type(pictures, type);
    for (const char* pattern : {"*.png", "*.PNG", "*.jpg", "*.JPG", "*.jpeg", "*.JPEG"})
        gtk_file_filter_add_pattern(pictures, pattern);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), pictures);
    // Without a pictures folder the chooser keeps GTK's own starting folder.
    if (const char* photos = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES))
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), photos);
    auto* open = new Open{picker};
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(Open::responded), open,
        [](gpointer data, GClosure*) { delete static_cast<Open*>(data); }, GConnectFlags{});
    gtk_widget_show(dialog);
}

}  // namespace platform
