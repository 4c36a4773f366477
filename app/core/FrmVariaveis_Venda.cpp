#include "app/core/FrmVariaveis_Venda.h"

TVendaEmCurso VendaEmCurso;

void TVendaEmCurso::LimpaCaptura() {
  NumeroCapturado.clear();
  PagamentoCapturado.clear();
  MaquinaCapturada.clear();
  DataCapturada.clear();
  TipoPrecoCapturado.clear();
}
