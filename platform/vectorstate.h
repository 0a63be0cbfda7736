#pragma once
// The vector unit's state at the start of a pass over the trials.
//
// A library routine that leaves the upper halves of the vector registers dirty (Qt's seeded
// string hash on processors with 256-bit AES does: every hash table lookup of a QString) makes
// each following SSE instruction of ours, and each AVX instruction of the math library, pay a
// transition penalty: a model function then costs 15-30 times what it should. Clearing the
// upper halves where a pass starts makes the run immune to whatever ran before it.

// Clears the upper halves of the vector registers when the processor has them (vzeroupper);
// does nothing on a processor without AVX or outside x86-64. Costs a few cycles.
void ClearUpperVectorState();

// Builds a function with hot vector loops twice, for any x86-64 and for processors with AVX2,
// the loader choosing one for the processor it runs on. Without contraction of multiplies and
// adds (the build forbids it) both give the same bits.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VECTOR_CLONES __attribute__((target_clones("default", "arch=x86-64-v3")))
#else
#define VECTOR_CLONES
#endif
