// SPDX-License-Identifier: GPL-3.0-or-later
// A plain driver for a fuzz target, built with the usual compiler: each file named, or each
// file of each folder named, goes once through the target's checks. The normal test suite
// runs the seeds this way, so a target that no longer builds against the core, or a seed
// that no longer passes, shows without clang's fuzzing runtime.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);

namespace {

bool rejoue(const std::filesystem::path& fichier) {
  std::ifstream entree(fichier, std::ios::binary);
  if (!entree) {
    std::cerr << "illisible : " << fichier << '\n';
    return false;
  }
  const std::vector<char> octets{std::istreambuf_iterator<char>(entree),
                                 std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
  return true;
}

} // namespace

int main(int argc, char* argv[]) {
  int rejouees = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path chemin(argv[i]);
    std::vector<std::filesystem::path> fichiers;
    if (std::filesystem::is_directory(chemin)) {
      for (const auto& entree : std::filesystem::directory_iterator(chemin))
        if (entree.is_regular_file()) fichiers.push_back(entree.path());
      std::sort(fichiers.begin(), fichiers.end());
    } else {
      fichiers.push_back(chemin);
    }
    for (const auto& f : fichiers) {
      if (!rejoue(f)) return 1;
      ++rejouees;
    }
  }
  // Every target also meets the empty input, the one libFuzzer tries first.
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::cout << rejouees << " graine(s) rejouée(s)\n";
  return 0;
}
