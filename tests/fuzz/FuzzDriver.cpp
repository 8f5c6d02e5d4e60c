// Runs a fuzz target without libFuzzer: a fixed number of pseudo-random
// inputs from a fixed seed, so that every run tries the same inputs and a
// failure can be repeated. The inputs are built from pieces of INI text, line
// ends, blanks and stray bytes rather than from uniform noise, which would
// hardly ever form a section the write can find.
//
// Usage: TIniFile_fuzz [count [seed]]

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

// splitmix64: small, fast and the same everywhere.
class TRandom {
 public:
  explicit TRandom(std::uint64_t Seed) : FState(Seed) {}
  std::uint64_t Next() {
    std::uint64_t Z = (FState += 0x9E3779B97F4A7C15u);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9u;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBu;
    return Z ^ (Z >> 31);
  }
  std::size_t Below(std::size_t Bound) { return static_cast<std::size_t>(Next() % Bound); }

 private:
  std::uint64_t FState;
};

using namespace std::string_view_literals;

constexpr std::string_view Pieces[] = {
    "[Clock]", "[clock] ; c",  "[Wecker]",   "[S]",     "[a b]", "[Clock]]", " [ S ] x", "[Mini]=1",
    "[x]",     "[[x]",         "Style=Mini", "style =", "STYLE", "Analog=1", "Analog",   "K=",
    "x y=2",   "k]=3",         "\xC3\x84",   "=",       "[",     "]",        ";",        "\r",
    "\n",      "\r\n",         "\r\n",       "\n",      " ",     "\t",       "\v",       "\f",
    "\x1A",    "\xEF\xBB\xBF", "\0"sv,       "$1F",     "0x",    "-",
};

void AddPieces(std::string& Out, TRandom& Random, std::size_t Count) {
  for (std::size_t I = 0; I < Count; ++I) {
    if (Random.Below(8) == 0) {
      Out += static_cast<char>(Random.Below(256));
    } else {
      Out += Pieces[Random.Below(std::size(Pieces))];
    }
  }
}

std::string MakeInput(TRandom& Random) {
  std::string Value;
  AddPieces(Value, Random, Random.Below(6));
  if (Value.size() > 255) Value.resize(255);
  std::string Input;
  Input += static_cast<char>(Random.Below(256));
  Input += static_cast<char>(Random.Below(256));
  Input += static_cast<char>(Value.size());
  Input += Value;
  if (Random.Below(4) == 0) Input += "\xEF\xBB\xBF";
  AddPieces(Input, Random, Random.Below(60));
  return Input;
}

}  // namespace

int main(int argc, char** argv) {
  const long Count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
  TRandom Random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  for (long I = 0; I < Count; ++I) {
    const std::string Input = MakeInput(Random);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Input.data()), Input.size());
  }
  std::printf("%ld inputs passed\n", Count);
  return 0;
}
