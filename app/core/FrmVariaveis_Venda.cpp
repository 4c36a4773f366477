#include "app/core/FrmVariaveis_Venda.h"

void TVendaEmCurso::LimpaCaptura() {
  NumeroCapturado.clear();
  PagamentoCapturado.clear();
  MaquinaCapturada.clear();
  DataCapturada.clear();
  TipoPrecoCapturado.clear();
  VersaoCapturada.clear();
  RecnoNotaCapturada = 0;
  LinhasNotaLevadas.reset();
  NotasAnteriores.clear();
  OrcamentoCapturado.reset();
}
