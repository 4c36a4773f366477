#include "common/KvOcioso.h"

#include "common/KvTimer.h"
#include "platform/KvTimer.h"

void ReiniciaTempoFilme() {
  if (!KvTempo || !KvTempo->TempoFilme) return;
  KvTempo->TempoFilme->SetEnabled(false);
  KvTempo->TempoFilme->SetEnabled(true);
}
