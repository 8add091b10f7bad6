// Whether the perturbed C library (perturbed_libm.cpp) is the one this program's calls reach:
// each function's result against the real library's, opened by name. Exit 0 when every one
// differs, 1 (naming those that do not) otherwise, so that a preload that failed to load
// cannot pass the replays it was meant to disturb.
#include <dlfcn.h>

#include <cmath>
#include <cstdio>

namespace {

volatile float angle = 0.7f;  // volatile: no call is worked out at compile time

}  // namespace

int main() {
    void* libm = dlopen("libm.so.6", RTLD_NOW);
    if (!libm) {
        std::printf("cannot open libm.so.6: %s\n", dlerror());
        return 1;
    }
    const auto realSinf = reinterpret_cast<float (*)(float)>(dlsym(libm, "sinf"));
    const auto realCosf = reinterpret_cast<float (*)(float)>(dlsym(libm, "cosf"));
    const auto realAtan2f = reinterpret_cast<float (*)(float, float)>(dlsym(libm, "atan2f"));
    const auto realSincosf =
        reinterpret_cast<void (*)(float, float*, float*)>(dlsym(libm, "sincosf"));
    const float x = angle;
    float s = 0, c = 0, realS = 0, realC = 0;
    sincosf(x, &s, &c);
    realSincosf(x, &realS, &realC);
    const struct {
        const char* name;
        bool differs;
    } checks[] = {{"sinf", sinf(x) != realSinf(x)},
                  {"cosf", cosf(x) != realCosf(x)},
                  {"atan2f", atan2f(x, 1.3f) != realAtan2f(x, 1.3f)},
                  {"sincosf", s != realS && c != realC}};
    int same = 0;
    for (const auto& check : checks) {
        if (check.differs) continue;
        std::printf("%s is the real C library's\n", check.name);
        ++same;
    }
    return same == 0 ? 0 : 1;
}
