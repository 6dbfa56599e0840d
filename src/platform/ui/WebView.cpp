/*
 * Runs a web view's navigations, either through a browser engine made by the process-wide factory
 * or with its own fetcher. Each request is posted to a later run-loop turn through request_. Then
 * begin() offers it to the delegate, cancels any load under way, and calls fetch(), which reads
 * http and https through HttpClient, file: from disk, or about:blank, and hands the outcome to
 * received() or failed() through callbacks bound with navigation_. received() follows 3xx answers
 * one hop at a time and commits the page to history_ as the Load's Commit says. The engine*
 * methods apply the same rules when an engine does the work.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/foundation/RunLoop.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebViewURL.h"

namespace platform {

namespace {

// Gives "" when the URL does not parse, so comparisons against "http" or "file" treat it as
// neither.
std::string schemeOf(const std::string& url) {
    auto parts = WebViewURL::parse(url);
    return parts ? parts->scheme : "";
}

bool isWebURL(const std::string& url) {
    auto scheme = schemeOf(url);
    return scheme == "http" || scheme == "https";
}

// A function-local static shared by every web view; it is empty until setBackendFactory() is
// called.
WebViewBackend::Factory& backendFactory() {
    static WebViewBackend::Factory factory;
    return factory;
}

// BadStatus maps to HttpStatus, BadUrl to UnsupportedURL, and any other kind to Network. The url
// is the caller's, fragment included, not the fragment-less one the client was sent.
WebViewError errorFor(const HttpError& error, const std::string& url) {
    WebViewError result;
    result.url = url;
    result.code = error.code;
    result.message = error.message;
    switch (error.kind) {
    case HttpError::Kind::BadStatus: result.kind = WebViewError::Kind::HttpStatus; break;
    case HttpError::Kind::BadUrl: result.kind = WebViewError::Kind::UnsupportedURL; break;
    default: result.kind = WebViewError::Kind::Network; break;
    }
    return result;
}

}  // namespace

WebView::WebView() = default;
WebView::WebView(Rect frame) : View(frame) {}
WebView::~WebView() = default;

// page() returns a reference, so it needs a lasting empty page while index_ is -1.
const WebViewPage& WebView::emptyPage() {
    static const WebViewPage page;
    return page;
}

// Made once, on first use, at origin 0,0 with the view's size; begin() calls this so every load
// has one.
const std::shared_ptr<ScrollView>& WebView::scrollView() {
    if (!scrollView_) {
        scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, frame().width(), frame().height()));
        addSubview(scrollView_);
    }
    return scrollView_;
}

void WebView::setFrame(Rect frame) {
    View::setFrame(frame);
    // Keeps an existing scroll view filling the new bounds; none is created here.
    if (scrollView_) scrollView_->setFrame(Rect(0, 0, frame.width(), frame.height()));
}

std::string WebView::evaluate(const std::string& script) const {
    if (script != "document.title") return "";
    return backend_ ? backend_->title() : page().title();
}

// Without an engine, true only when a committed page precedes the shown one. During the second
// page's load index_ is still 0, so the answer is false.
bool WebView::canGoBack() const { return backend_ ? backend_->canGoBack() : index_ > 0; }

std::string WebView::currentURL() const { return backend_ ? backend_->currentURL() : page().url(); }

void WebView::setBackendFactory(WebViewBackend::Factory factory) { backendFactory() = std::move(factory); }

WebViewBackend* WebView::engine() {
    // The engine is made at most once, and only while a factory is set; a view whose first
    // navigation found no factory gets one at a later navigation if a factory has been set by
    // then.
    if (!backend_ && backendFactory()) backend_ = backendFactory()(*this);
    return backend_.get();
}

std::vector<std::string> WebView::backForwardList() const {
    std::vector<std::string> urls;
    for (const auto& entry : history_) urls.push_back(entry.url());
    return urls;
}

void WebView::loadRequest(const std::string& url) {
    // Returns at once, without scheduling, so an invalid URL reaches no delegate.
    if (!WebViewURL::isValid(url)) return;
    schedule([url](WebView& view) {
        if (WebViewBackend* engine = view.engine()) {
            // engineNavigation() uses this scheme to tell the app's own load apart from one a page
            // starts, so that only the app may open file: URLs.
            view.appLoadScheme_ = schemeOf(url);
            engine->load(url);
            return;
        }
        // Push with target -1: on success the page goes right after the current entry.
        view.begin(url, WebViewNavigationType::Other, Commit::Push, -1);
    });
}

void WebView::reload() {
    schedule([](WebView& view) {
        if (view.backend_) return view.backend_->reload();
        // Nothing is committed yet, so there is nothing to reload.
        if (view.index_ < 0) return;
        // Replace at index_: the reloaded page overwrites its own entry and the history keeps its
        // length.
        view.begin(view.history_[view.index_].url(), WebViewNavigationType::Reload, Commit::Replace, view.index_);
    });
}

void WebView::goBack() {
    schedule([](WebView& view) {
        // Checked when the scheduled call runs, not when goBack() was called.
        if (!view.canGoBack()) return;
        if (view.backend_) return view.backend_->goBack();
        int target = view.index_ - 1;
        // MoveTo lets the cached copy serve (BackForward sets fromCache), then overwrites the
        // entry at target and shows it; later entries stay.
        view.begin(view.history_[target].url(), WebViewNavigationType::BackForward, Commit::MoveTo, target);
    });
}

void WebView::clickLink(const std::string& url) {
    if (backend_) return;  // the engine's page takes its own clicks
    // Resolved against the shown page, or taken as is before any page has loaded.
    std::string target = index_ >= 0 ? WebViewURL::resolve(currentURL(), url) : url;
    if (!WebViewURL::isValid(target)) return;
    // A page from the network never opens local files.
    if (isWebURL(currentURL()) && schemeOf(target) == "file") return;
    schedule([target](WebView& view) { view.begin(target, WebViewNavigationType::LinkClicked, Commit::Push, -1); });
}

void WebView::schedule(std::function<void(WebView&)> start) {
    RunLoop::main().post(request_.bind(this, std::move(start)));
}

bool WebView::offer(const WebViewNavigation& navigation) {
    auto delegate = delegate_.lock();
    // With no delegate every navigation is allowed.
    return !delegate || delegate->shouldStartLoad(*this, navigation);
}

void WebView::begin(const std::string& url, WebViewNavigationType type, Commit commit, int targetIndex) {
    // Holds a reference to this view while delegate callbacks run.
    auto keep = self<WebView>();
    WebViewNavigation navigation;
    navigation.url = url;
    navigation.type = type;
    // The app asks for the other kinds.
    if (type == WebViewNavigationType::LinkClicked) navigation.requester = currentURL();
    if (!offer(navigation)) return;
    if (loading_) {
        // The newer navigation replaces the one under way, which ends as cancelled.
        loading_ = false;
        navigation_.cancel();
        WebViewError error{WebViewError::Kind::Cancelled, 0, loadingURL_, "cancelled by a newer navigation"};
        if (auto delegate = delegate_.lock()) delegate->didFailLoad(*this, error);
    }
    // Makes sure the scroll view exists before any page loads.
    scrollView();
    // The redirect count starts at 0 for each navigation; the requester is kept for the offers of
    // later redirects.
    load_ = Load{type, commit, targetIndex, 0, navigation.requester};
    loading_ = true;
    loadingURL_ = url;
    auto proceed = navigation_.bind(this, [url, fromCache = type == WebViewNavigationType::BackForward](WebView& view) {
        view.fetch(url, fromCache);
    });
    setProgress(kInitialProgress);
    if (auto delegate = delegate_.lock()) delegate->didStartLoad(*this);
    // Runs after didStartLoad, so the delegate sees the start before any fetch.
    proceed();
}

void WebView::fetch(const std::string& url, bool fromCache) {
    // Updated at each redirect hop, so a cancellation names the address then being fetched.
    loadingURL_ = url;
    auto received =
        navigation_.bindToCurrent(this, [url](WebView& view, const Fetched& fetched) { view.received(url, fetched); });
    auto failed = navigation_.bindToCurrent(this, [](WebView& view, const WebViewError& error) { view.failed(error); });
    // Local results are posted to the main run loop too, so cached, file and about:blank pages
    // arrive on a later turn, never inside begin().
    auto deliver = [received](Fetched fetched) {
        RunLoop::main().post([received, fetched = std::move(fetched)] { received(fetched); });
    };
    auto fail = [failed](WebViewError error) {
        RunLoop::main().post([failed, error = std::move(error)] { failed(error); });
    };

    if (fromCache) {
        // On a cache miss the URL is fetched anew below.
        if (auto cached = URLCache::shared().cachedResponse(url)) {
            deliver(Fetched{200, "", cached->body});
            return;
        }
    }
    auto parts = WebViewURL::parse(url);
    const std::string scheme = parts ? parts->scheme : "";
    if (scheme == "http" || scheme == "https") {
        HttpRequest request;
        request.method = HttpRequest::Method::Get;
        // The fragment is not sent. Redirects are not followed by the client, so received() sees
        // each 3xx and can offer it.
        request.url = WebViewURL::withoutFragment(url);
        request.followRedirects = false;
        HttpClient::shared().send(
            std::move(request),
            [received](const HttpResponse& response) {
                received(Fetched{response.statusCode, response.header("Location"), response.body});
            },
            [failed, url](const HttpError& error) { failed(errorFor(error, url)); });
    } else if (scheme == "file") {
        // The path is percent-decoded before opening, so "%20" becomes a space.
        std::ifstream file(FormEncoding::percentDecode(parts->path), std::ios::binary);
        if (file) {
            std::ostringstream contents;
            contents << file.rdbuf();
            deliver(Fetched{200, "", contents.str()});
        } else {
            fail(WebViewError{WebViewError::Kind::FileNotFound, 0, url, "the file could not be read"});
        }
    } else if (url == "about:blank") {
        deliver(Fetched{200, "", ""});
    } else {
        fail(WebViewError{WebViewError::Kind::UnsupportedURL, 0, url, "unsupported URL"});
    }
}

void WebView::received(const std::string& url, const Fetched& fetched) {
    // An outcome that arrives after the load has ended or been cancelled is ignored.
    if (!loading_) return;
    auto keep = self<WebView>();
    if (fetched.status >= 300 && fetched.status <= 399) {
        if (fetched.location.empty()) {
            failed(WebViewError{WebViewError::Kind::HttpStatus, fetched.status, url, "redirect without a Location"});
            return;
        }
        // The count rises before the check, so with kMaxRedirects at 10 the 11th redirect fails.
        if (++load_.redirects > kMaxRedirects) {
            failed(WebViewError{WebViewError::Kind::TooManyRedirects, fetched.status, url, "too many redirects"});
            return;
        }
        std::string next = WebViewURL::resolve(url, fetched.location);
        // Redirects may lead only to http and https, never to file: or other schemes.
        if (!isWebURL(next)) {
            failed(WebViewError{WebViewError::Kind::UnsupportedURL, fetched.status, next, "bad redirect"});
            return;
        }
        // The redirect goes on only if the delegate's answer left this navigation the current one.
        auto proceed = navigation_.bindToCurrent(this, [next](WebView& view) {
            if (view.loading_) view.fetch(next, false);
        });
        WebViewNavigation redirect;
        redirect.url = next;
        redirect.requester = load_.requester;
        redirect.redirect = true;
        redirect.redirectedFrom = url;
        // A refused redirect ends the load as Interrupted, with code 0.
        if (!offer(redirect)) {
            failed(WebViewError{WebViewError::Kind::Interrupted, 0, next, "the redirect was refused"});
            return;
        }
        proceed();
        return;
    }

    WebViewPage page(url, fetched.body);
    // Only http and https pages are cached, so going back to a file: page reads it again.
    if (isWebURL(url)) URLCache::shared().storeCachedResponse({url, fetched.body});
    switch (load_.commit) {
    case Commit::Push:
        // Push drops the forward entries. With three pages and index_ 0, resize leaves one, the
        // push makes two, and index_ becomes 1; with index_ -1 the history starts over.
        history_.resize(static_cast<std::size_t>(index_) + 1);
        history_.push_back(std::move(page));
        index_ = static_cast<int>(history_.size()) - 1;
        break;
    case Commit::Replace:
    case Commit::MoveTo:
        // A target outside the history commits nothing, yet the load still finishes.
        if (load_.targetIndex >= 0 && load_.targetIndex < static_cast<int>(history_.size())) {
            history_[load_.targetIndex] = std::move(page);
            index_ = load_.targetIndex;
        }
        break;
    }
    // Ending first means didFinishLoad sees isLoading() false and progress at 1.
    endLoad();
    if (auto delegate = delegate_.lock()) delegate->didFinishLoad(*this);
}

void WebView::failed(const WebViewError& error) {
    if (!loading_) return;
    auto keep = self<WebView>();
    endLoad();
    if (auto delegate = delegate_.lock()) delegate->didFailLoad(*this, error);
}

void WebView::setProgress(double progress) {
    // on_progress runs only on a real change.
    if (progress == progress_) return;
    progress_ = progress;
    if (on_progress) on_progress(progress_);
}

bool WebView::engineNavigation(const WebViewNavigation& navigation) {
    auto keep = self<WebView>();
    const std::string& url = navigation.url;
    const bool redirect = navigation.redirect;
    // An app load is the first non-redirect Other navigation after loadRequest(), and only when it
    // has the scheme the app asked for.
    const bool appLoad = !redirect && navigation.type == WebViewNavigationType::Other && !appLoadScheme_.empty() &&
                         schemeOf(url) == appLoadScheme_;
    // Any non-redirect offer clears the scheme, so one app load allows exactly one such
    // navigation.
    if (!redirect) appLoadScheme_.clear();
    // An engine redirect to a non-web scheme is refused without asking the delegate.
    if (redirect && !isWebURL(url)) return false;
    // A page from the network never opens local files; only the app does.
    if (!appLoad && schemeOf(url) == "file" && isWebURL(currentURL())) return false;
    return offer(navigation);
}

void WebView::engineStarted() {
    auto keep = self<WebView>();
    loading_ = true;
    setProgress(kInitialProgress);
    if (auto delegate = delegate_.lock()) delegate->didStartLoad(*this);
}

void WebView::engineProgress(double progress) {
    // Reports are kept between kInitialProgress and 1, so 0.05 shows as 0.1 and 1.3 as 1; they are
    // ignored while no load runs.
    if (loading_) setProgress(std::clamp(progress, kInitialProgress, 1.0));
}

void WebView::endLoad() {
    loading_ = false;
    setProgress(1);
}

void WebView::engineFinished() {
    // Reports that arrive after the load ended are ignored, so each load ends exactly once.
    if (!loading_) return;
    auto keep = self<WebView>();
    endLoad();
    if (auto delegate = delegate_.lock()) delegate->didFinishLoad(*this);
}

void WebView::engineFailed(const WebViewError& error) {
    if (!loading_) return;
    auto keep = self<WebView>();
    endLoad();
    if (auto delegate = delegate_.lock()) delegate->didFailLoad(*this, error);
}

}  // namespace platform
