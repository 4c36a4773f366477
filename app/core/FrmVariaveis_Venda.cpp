/*
 * Forgets a sale's captured document, leaving client, seller and totals alone, and finds a held
 * quotation's header row.
 */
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

qint64 TVendaEmCurso::OrcamentoTomado::RecnoCabecalho() const {
  // Keys match in any case ("RECNO" too); a value that is no number gives 0.
  for (auto it = Cabecalho.cbegin(); it != Cabecalho.cend(); ++it)
    if (it.key().compare(QStringLiteral("recno"), Qt::CaseInsensitive) == 0) return it.value().toLongLong();
  return 0;
}
