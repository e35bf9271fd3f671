// A program that calls the dispatcher's exports itself, as docs/ray-tracer.md tells such a program
// to: in the folder given as its first argument it makes as many requests as its second says, each
// under the folder's lock, which it takes with a flock of its own, holding it from writing
// ShadingDevices.dat to CleanFiles. Black flat slats 25 mm at 20 mm at the slat angle given as its
// third argument, under normal light: each result must be the request's own, the closed form of
// black slats 1 - (25 / 20) sin(angle) (the direct transmittance, to within a launch line). Exits
// with 0 when every request got its own result, 1 when one got another, 3 when a call failed.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "umbrex/shading_devices.h"

namespace {

// The steps of docs/ray-tracer.md, "A program that calls ShadingDevices itself".
int TakeTheLock() {
  for (;;) {
    const int lock = open("ShadingDevices.lock", O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (lock < 0) return -1;
    if (flock(lock, LOCK_EX) != 0) {
      close(lock);
      return -1;
    }
    struct stat held {}, named {};
    if (fstat(lock, &held) == 0 && stat("ShadingDevices.lock", &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
      return lock;
    close(lock);  // its holder removed it on the way out: lock the one there now
  }
}

void GiveUpTheLock(int lock) {
  unlink("ShadingDevices.lock");
  close(lock);
}

bool WriteRequest(double slatAngle) {
  FILE* file = std::fopen("ShadingDevices.dat", "w");
  if (file == nullptr) return false;
  std::fprintf(file, "1\n0 %f 0.025 0.6 0.02 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n62584 0 90\n", 90 - slatAngle);
  return std::fclose(file) == 0;
}

bool ReadFrontTauDirect(double& tau) {
  FILE* file = std::fopen("ShadingDevices.out", "r");
  if (file == nullptr) return false;
  const bool read = std::fscanf(file, "%lf", &tau) == 1;
  std::fclose(file);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || chdir(argv[1]) != 0) return 2;
  const int requests = std::atoi(argv[2]);
  const double slatAngle = std::atof(argv[3]);
  const double own = 1 - 0.025 / 0.02 * std::sin(slatAngle * M_PI / 180);
  int others = 0;
  for (int i = 0; i < requests; ++i) {
    const int lock = TakeTheLock();
    if (lock < 0) return 3;
    double tau = -1;
    const bool served = WriteRequest(slatAngle) && ShadingDevices() == 0 && ReadFrontTauDirect(tau);
    CleanFiles();
    GiveUpTheLock(lock);
    if (!served) return 3;
    if (std::fabs(tau - own) > 0.002) {
      std::fprintf(stderr, "request %d at %g degrees got %f, not its own %f\n", i, slatAngle, tau, own);
      ++others;
    }
  }
  return others == 0 ? 0 : 1;
}
