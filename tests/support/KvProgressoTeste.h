#pragma once
// For the tests that start the whole program: the progress window of a structuring
// run closes without the pause it keeps so that a person sees it end (two seconds
// at each close; a first start closes it six times). No test of these looks at the
// pause; the window's own tests do.
#include "common/KvProgressoRegras.h"
#include "common/gui/KvProgresso.h"

namespace kvtest {

class SemPausaDoProgresso {
public:
  SemPausaDoProgresso() { kv::teste::defineEsperaFechamentoProgresso(0); }
  ~SemPausaDoProgresso() { kv::teste::defineEsperaFechamentoProgresso(EsperaFechamentoProgresso); }
  SemPausaDoProgresso(const SemPausaDoProgresso&) = delete;
  SemPausaDoProgresso& operator=(const SemPausaDoProgresso&) = delete;
};

}  // namespace kvtest
