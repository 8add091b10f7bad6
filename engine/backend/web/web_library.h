#pragma once
// The page's side of the web backend, written in JavaScript (web_library.js) and linked into
// the program by Emscripten: what the backend's C++ calls. Texts are UTF-8, paths full paths of
// the program's file system.

extern "C" {

// The canvas: one frame's numbers (web_renderer.cpp), a picture file and a text given numbers.
void bubble_canvas_frame(const float* commands, int count);
void bubble_canvas_picture(int id, const char* file);
void bubble_canvas_text(int id, const char* text);
// The canvas's size in pixels, as the page laid it out (width then height).
void bubble_canvas_pixels(int* size);

// Audio: an effect played by number (stopped with the others), the one music.
void bubble_audio_effect(unsigned id, const char* file, int loop);
void bubble_audio_preload(const char* file);
void bubble_audio_stop_effects();
void bubble_audio_music(const char* file, int loop);
// 0 stop, 1 pause, 2 resume.
void bubble_audio_music_control(int what);
void bubble_audio_volumes(float effects, float music);

// The page's host object (web/host.js): whether it has a method, and a call with the arguments
// as a JSON array; the answer as a number, or not-a-number when the method failed.
int bubble_host_has(const char* className, const char* name);
double bubble_host_call(const char* className, const char* name, const char* arguments);

// The input and lifecycle listeners of the page, from the first frame on; the browser storage
// written (the saved folder copied to IndexedDB).
void bubble_page_listen();
void bubble_storage_save();
}
