/*
 * Picks the table of span kernels to draw through, from what the build and the processor allow.
 * ChosenKernels passes the environment's wish and two CanRun answers to ChooseKernelSet, prints
 * any warning, and turns the resulting set into a table through KernelsOf. KernelsOf tests CanRun
 * again, so direct callers also get a table that runs.
 */
#include "platform/sdl/SoftKernels.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat::soft {

namespace {

// Settled at compile time: a build with SSE2 enabled already needs a processor that has it.
bool ProcessorHasSse2() {
#ifdef __SSE2__
  return true;
#else
  return false;
#endif
}

bool ProcessorHasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool kHas = __builtin_cpu_supports("avx2");
  return kHas;
#else
  return false;
#endif
}

}  // namespace

const char* NameOf(TKernelSet set) {
  switch (set) {
    case TKernelSet::Sse2:
      return "sse2";
    case TKernelSet::Avx2:
      return "avx2";
    default:
      return "plain";
  }
}

bool CanRun(TKernelSet set) {
  switch (set) {
    case TKernelSet::Sse2:
      return ProcessorHasSse2();
    case TKernelSet::Avx2:
      return ProcessorHasAvx2();
    default:
      return true;
  }
}

std::vector<TKernelSet> RunnableSets() {
  std::vector<TKernelSet> sets;
  for (const TKernelSet set : {TKernelSet::Plain, TKernelSet::Sse2, TKernelSet::Avx2})
    if (CanRun(set)) sets.push_back(set);
  return sets;
}

const TKernels& KernelsOf(TKernelSet set) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (set == TKernelSet::Avx2 && CanRun(set)) return Avx2Kernels();
#endif
#ifdef __SSE2__
  // An AVX2 request that failed above lands here too, so it steps down to SSE2 before plain.
  if (set != TKernelSet::Plain && CanRun(TKernelSet::Sse2)) return Sse2Kernels();
#endif
  return PlainKernels();
}

// The abilities come in as arguments, so the choice can be tried for processors other than this
// one.
TKernelSet ChooseKernelSet(const char* asked, bool canSse2, bool canAvx2, std::string& warning) {
  warning.clear();
  const TKernelSet widest = canAvx2   ? TKernelSet::Avx2
                            : canSse2 ? TKernelSet::Sse2
                                      : TKernelSet::Plain;
  if (!asked || !*asked) return widest;
  for (const TKernelSet set : {TKernelSet::Plain, TKernelSet::Sse2, TKernelSet::Avx2}) {
    // The match is exact and case-sensitive: "AVX2" matches nothing and ends in the last warning.
    if (std::strcmp(asked, NameOf(set)) != 0) continue;
    // With "avx2" asked, canSse2 true and canAvx2 false, this is false, and SSE2 is returned with
    // a warning.
    const bool runs = set == TKernelSet::Plain || (set == TKernelSet::Sse2 && canSse2) ||
                      (set == TKernelSet::Avx2 && canAvx2);
    if (runs) return set;
    warning = std::string("jadewander: JW_KERNELS=") + asked +
              ": this processor cannot run them; drawing with " + NameOf(widest);
    return widest;
  }
  warning = std::string("jadewander: JW_KERNELS=") + asked +
            " is none of plain, sse2, avx2; drawing with " + NameOf(widest);
  return widest;
}

const TKernels& ChosenKernels() {
  // A static's initialiser runs once even when threads arrive together, so later changes to the
  // environment have no effect.
  static const TKernels& kChosen = []() -> const TKernels& {
    std::string warning;
    const TKernelSet set = ChooseKernelSet(std::getenv("JW_KERNELS"), CanRun(TKernelSet::Sse2),
                                           CanRun(TKernelSet::Avx2), warning);
    if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
    return KernelsOf(set);
  }();
  return kChosen;
}

}  // namespace plat::soft
