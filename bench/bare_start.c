/* A process that only starts and ends, linked with exactly the shared libraries the scripted mode of
   `quillora` loads (bench/CMakeLists.txt): the floor a scripted launch is compared with. */

int main(void) { return 0; }
