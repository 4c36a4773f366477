#pragma once
// Restarts the idle-film countdown (TKvTempo.TempoFilme): the screens call it
// on every key and mouse move, so the idle film starts only after real idleness.
void ReiniciaTempoFilme();
