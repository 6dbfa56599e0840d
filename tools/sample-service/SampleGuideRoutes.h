#pragma once
// The guides' pages and pictures of the sample service: the article of a message ("/guide/article?id=N",
// the common information's msg_view), the tool box page listing every message ("/guide/toolbox", its
// botmsglist), and the pictures the messages name, full size ("/guide/img/NAME.png") and as thumbnails
// ("/guide/thumb/NAME.png"): their drawings, or a block of the picture's colour and size where it has
// none.

#include <httplib.h>

class SamplePictures;
class SampleStore;

class SampleGuideRoutes {
public:
    static constexpr const char* kArticlePath = "/guide/article";
    static constexpr const char* kToolboxPath = "/guide/toolbox";

    // The routes use `store` and `pictures`, which must outlive the server's serving.
    static void install(httplib::Server& server, SampleStore& store, const SamplePictures& pictures);
};
