#pragma once
// The demo account's photo: a portrait drawn here in code (a head and shoulders on a round backdrop),
// kept in the service's object storage as an uploaded photo is, so that it is served and addressed the
// same way (SamplePhotoAddress).

#include <string>

class SampleObjectStore;

class SampleDemoPhoto {
public:
    static constexpr const char* kBucket = "sample";
    static constexpr const char* kKey = "photos/demo.png";
    // Its address as an account record keeps it.
    static constexpr const char* kStoredAddress = "<rootpath>/sample/photos/demo.png";
    static constexpr int kSize = 240;

    // Stores the photo when the object storage has none under its key.
    static void seed(SampleObjectStore& objects);
    // The PNG.
    static std::string draw();
};
