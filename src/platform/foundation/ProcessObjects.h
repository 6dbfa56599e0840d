#pragma once
// The process-wide objects (the application, the notification centre, caches, the stand-in services, the
// app's shared state) live here: each is made on first use and they all end together, the newest first,
// when the store is cleared. The app never clears it; a test environment clears it around every case, so
// no case sees what an earlier one left, and no list of objects to put back can miss one.
// The main run loop is not kept here: other threads post to it, so it lives for the whole process.
// Main thread only.

#include <utility>
#include <vector>

namespace platform {

class ProcessObjects {
public:
    // The one T of the process, made with T's default constructor on first use (a class with a private
    // constructor befriends ProcessObjects).
    template <typename T>
    static T& get() {
        T*& object = slot<T>();
        if (!object) {
            // Registered once made: whatever its constructor made on the way ends after it.
            T* made = new T();
            object = made;
            endings().push_back(&end<T>);
        }
        return *object;
    }

    // Ends every object, the newest first. One that an ending object asks for is made again and ends in
    // turn, so the store is empty afterwards.
    static void clear();

private:
    template <typename T>
    static T*& slot() {
        static T* object = nullptr;
        return object;
    }
    template <typename T>
    static void end() {
        delete std::exchange(slot<T>(), nullptr);
    }
    static std::vector<void (*)()>& endings();
};

}  // namespace platform
