// Writes one encoded example of every room message into the folder given on
// the command line, so the fuzzer starts from well-formed packets.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/rooms/Room_Sample_Messages.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  int n = 0;
  for (const auto& m : wh::rooms::testing::Sample_Messages()) {
    const std::string path = std::string(argv[1]) + "/seed_" + std::to_string(n++);
    std::ofstream(path, std::ios::binary) << wh::rooms::Encode(m);
  }
  std::printf("wrote %d seeds to %s\n", n, argv[1]);
  return 0;
}
