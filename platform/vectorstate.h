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
