#include "app/core/FrmVariaveis_Venda.h"

QString MarcaLogin;

void TVendaEmCurso::LimpaCaptura() {
  NumeroCapturado.clear();
  PagamentoCapturado.clear();
  MaquinaCapturada.clear();
  DataCapturada.clear();
  TipoPrecoCapturado.clear();
}
