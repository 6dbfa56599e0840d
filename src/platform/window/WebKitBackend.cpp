/*
 * Connects a platform WebView to a WebKitGTK view. The constructor makes the widget (in the
 * registry's web context when it has one), connects each signal handler with this as its data, and
 * registers with the registry; the destructor undoes this before the widget is destroyed. Handlers
 * hand news to the web view through onView, which posts a task that holds only a weak reference to
 * the view. A navigation request stays held in a PendingDecision until the view answers it. A
 * finished load first reads document.title through finish, then reportFinish tells the view; load_
 * and finishPending_ keep one report per load.
 */
#include "platform/window/WebKitBackend.h"

#include <webkit2/webkit2.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebView.h"
#include "platform/window/WebKitBackends.h"

namespace platform {

namespace {

// Every other WebKit type, such as a form submission, maps to Other.
WebViewNavigationType navigationType(WebKitNavigationType type) {
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return WebViewNavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return WebViewNavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return WebViewNavigationType::Reload;
    default: return WebViewNavigationType::Other;
    }
}

// Cancellation is tested first, so a load the user stopped never counts as a network failure; code
// keeps the raw number of whichever error domain it came from.
WebViewError errorFor(const GError* error, const std::string& url) {
    WebViewError result;
    result.url = url;
    result.code = error->code;
    result.message = error->message ? error->message : "";
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
        result.kind = WebViewError::Kind::Cancelled;
    else if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
        result.kind = WebViewError::Kind::Interrupted;
    else if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL) ||
             g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI))
        result.kind = WebViewError::Kind::UnsupportedURL;
    else if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST))
        result.kind = WebViewError::Kind::FileNotFound;
    else result.kind = WebViewError::Kind::Network;
    return result;
}

// A decision WebKit waits for; ignored if it is dropped unanswered (its web view went away).
class PendingDecision {
public:
    // The extra reference keeps the decision valid after the signal handler returns, until this
    // object is destroyed.
    explicit PendingDecision(WebKitPolicyDecision* decision)
        : decision_(WEBKIT_POLICY_DECISION(g_object_ref(decision))) {}
    // An unanswered decision is ignored here, so WebKit never waits forever when the posted task
    // is dropped or finds no view.
    ~PendingDecision() {
        if (!answered_) webkit_policy_decision_ignore(decision_);
        g_object_unref(decision_);
    }
    PendingDecision(const PendingDecision&) = delete;
    PendingDecision& operator=(const PendingDecision&) = delete;

    void answer(bool allowed) {
        answered_ = true;
        if (allowed) webkit_policy_decision_use(decision_);
        else webkit_policy_decision_ignore(decision_);
    }

private:
    WebKitPolicyDecision* decision_;
    bool answered_ = false;
};

}  // namespace

// WebKit's signals. Each hands its news to the web view on a run-loop turn; the web view may be gone by
// then, and with it this backend.
struct WebKitBackend::Signals {
    // The task captures the view's weak pointer, not self, so it never touches a backend destroyed
    // before the turn runs.
    static void onView(WebKitBackend* self, std::function<void(WebView&)> report) {
        RunLoop::main().post([weak = self->view_, report = std::move(report)] {
            if (auto view = std::static_pointer_cast<WebView>(weak.lock())) report(*view);
        });
    }

    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 WebKitBackend* self) {
        // FALSE leaves response decisions to WebKit's default handling. TRUE, returned below,
        // tells WebKit to wait for an answer given later.
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const std::string url = webkit_uri_request_get_uri(request);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // No second window on a phone: the page opens in this view, asked like any navigation.
            webkit_policy_decision_ignore(decision);
            WebKitWebView* web = self->web_;
            RunLoop::main().post([weak = self->view_, web, url] {
                // The page loads only if the web view still lives when the task runs.
                if (weak.lock()) webkit_web_view_load_uri(web, url.c_str());
            });
            return TRUE;
        }
        // WebKit names neither the frame that navigates nor the address that redirected; who asks is the
        // document its request names as referrer, which a frame of another origin cannot make ours.
        WebViewNavigation navigation;
        navigation.url = url;
        navigation.type = navigationType(webkit_navigation_action_get_navigation_type(action));
        SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
        // Headers can be null; the requester is then empty.
        const char* referrer = headers ? soup_message_headers_get_one(headers, "Referer") : nullptr;
        navigation.requester = referrer ? referrer : "";
        navigation.redirect = webkit_navigation_action_is_redirect(action);
        navigation.mainFrame.reset();
        // Shared, so the decision lives as long as the posted task; if the task is dropped without
        // running, the destructor ignores it.
        auto pending = std::make_shared<PendingDecision>(decision);
        onView(self, [pending, navigation](WebView& view) { pending->answer(view.engineNavigation(navigation)); });
        return TRUE;
    }

    static void loadChanged(WebKitWebView* web, WebKitLoadEvent event, WebKitBackend* self) {
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            // The last load ended before this one starts, even while its title is still being read.
            if (self->finishPending_) self->reportFinish();
            ++self->load_;
            // Reset so a load with no HTTP response, such as a local page, keeps 0 and counts as a
            // success.
            self->status_ = 0;
            onView(self, [](WebView& view) { view.engineStarted(); });
            break;
        case WEBKIT_LOAD_COMMITTED:
            if (WebKitWebResource* resource = webkit_web_view_get_main_resource(web))
                if (WebKitURIResponse* response = webkit_web_resource_get_response(resource))
                    self->status_ = webkit_uri_response_get_status_code(response);
            break;
        // Passes the current count, so finish's answer can later tell whether a newer load has
        // begun.
        case WEBKIT_LOAD_FINISHED: self->finish(self->load_); break;
        default: break;
        }
    }

    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, WebKitBackend* self) {
        onView(self, [failure = errorFor(error, uri ? uri : "")](WebView& view) { view.engineFailed(failure); });
        return TRUE;  // no error page of WebKit's own: the screen shows its failure itself
    }

    // A page whose process died ends its load as failed (WebKit reports no end of it).
    static void processTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, WebKitBackend* self) {
        // Cleared so a title answer still under way does not also report a finish after this
        // failure.
        self->finishPending_ = false;
        onView(self, [url = self->currentURL()](WebView& view) {
            view.engineFailed(WebViewError{WebViewError::Kind::Network, 0, url, "the page's process ended"});
        });
    }

    // Stored directly, not posted: title() reads it on demand, and finish may overwrite it with
    // the page's document.title.
    static void titleChanged(WebKitWebView* web, GParamSpec*, WebKitBackend* self) {
        const char* title = webkit_web_view_get_title(web);
        self->title_ = title ? title : "";
    }

    static void progressChanged(WebKitWebView* web, GParamSpec*, WebKitBackend* self) {
        const double progress = webkit_web_view_get_estimated_load_progress(web);
        onView(self, [progress](WebView& view) { view.engineProgress(progress); });
    }
};

// g_object_ref_sink takes the new view's floating reference, so this backend holds one strong
// reference until the destructor's unref.
WebKitBackend::WebKitBackend(WebView& view, double zoom, std::shared_ptr<WebKitBackends> registry)
    : view_(view.weak_from_this()),
      web_(WEBKIT_WEB_VIEW(g_object_ref_sink(registry->context() ? webkit_web_view_new_with_context(registry->context())
                                                                 : webkit_web_view_new()))),
      registry_(std::move(registry)), cancellable_(g_cancellable_new()) {
    webkit_web_view_set_zoom_level(web_, zoom);
    g_signal_connect(web_, "decide-policy", G_CALLBACK(Signals::decidePolicy), this);
    g_signal_connect(web_, "load-changed", G_CALLBACK(Signals::loadChanged), this);
    g_signal_connect(web_, "load-failed", G_CALLBACK(Signals::loadFailed), this);
    g_signal_connect(web_, "notify::estimated-load-progress", G_CALLBACK(Signals::progressChanged), this);
    g_signal_connect(web_, "notify::title", G_CALLBACK(Signals::titleChanged), this);
    g_signal_connect(web_, "web-process-terminated", G_CALLBACK(Signals::processTerminated), this);
    registry_->add(this);
}

// The order matters. The backend leaves the registry first. Cancelling makes pending script
// answers return before they read self. Disconnecting handlers stops signals reaching a freed
// this. Only then is the widget destroyed and released.
WebKitBackend::~WebKitBackend() {
    registry_->remove(this);
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    g_signal_handlers_disconnect_by_data(web_, this);
    webkit_web_view_stop_loading(web_);
    gtk_widget_destroy(GTK_WIDGET(web_));
    g_object_unref(web_);
}

GtkWidget* WebKitBackend::widget() const { return GTK_WIDGET(web_); }

void WebKitBackend::load(const std::string& url) { webkit_web_view_load_uri(web_, url.c_str()); }

void WebKitBackend::reload() { webkit_web_view_reload(web_); }

void WebKitBackend::goBack() { webkit_web_view_go_back(web_); }

bool WebKitBackend::canGoBack() const { return webkit_web_view_can_go_back(web_); }

std::string WebKitBackend::currentURL() const {
    const char* uri = webkit_web_view_get_uri(web_);
    return uri ? uri : "";
}

std::string WebKitBackend::title() const { return title_; }

// Call carries self and the load number through WebKit's async call; it is heap-allocated and
// freed by the unique_ptr in done.
void WebKitBackend::finish(unsigned long load) {
    struct Call {
        WebKitBackend* self;
        unsigned long load;
    };
    auto done = +[](GObject* web, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Call> call(static_cast<Call*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(web), result, &error);
        // Cancelled: the backend is gone.
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            g_error_free(error);
            return;
        }
        WebKitBackend* self = call->self;
        // A newer load has started (and this one's end was reported then): its answer is old news.
        const bool current = call->load == self->load_;
        // A non-string answer leaves title_ as notify::title last set it.
        if (current && value && jsc_value_is_string(value)) {
            char* title = jsc_value_to_string(value);
            self->title_ = title;
            g_free(title);
        }
        if (value) g_object_unref(value);
        if (error) g_error_free(error);
        // finishPending_ may have been cleared by a process termination in the meantime, which
        // reported a failure instead.
        if (current && self->finishPending_) self->reportFinish();
    };
    // Set before the call, so a load starting before the answer comes reports this one's end
    // itself.
    finishPending_ = true;
    webkit_web_view_evaluate_javascript(web_, "document.title", -1, nullptr, nullptr, cancellable_, done,
                                        new Call{this, load});
}

// Status is copied now, so a later load cannot change it. Status 0 or 200 to 299 is a success; a
// 404 becomes an HttpStatus failure with code 404 and the message "the server answered 404".
void WebKitBackend::reportFinish() {
    finishPending_ = false;
    const unsigned status = status_;
    Signals::onView(this, [status, url = currentURL()](WebView& view) {
        // As with the stand-in, a page the server answered outside 2xx is a failed load.
        if (status == 0 || (status >= 200 && status <= 299)) view.engineFinished();
        else
            view.engineFailed(WebViewError{WebViewError::Kind::HttpStatus, static_cast<int>(status), url,
                                           "the server answered " + std::to_string(status)});
    });
}

}  // namespace platform
