// The import expenses of a purchase header.
#include "stock/EstMovImportacaoRegras.h"

#include "app/core/SessaoCaixa.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace importacaomov {

const QList<CampoImportacao>& CamposImportacao() {
  // The label and edit numbers do not run in step (LbImp08 goes with DbImp25, LbImp09 with
  // DbImp23), so a pairing has to be taken from its row, not computed. Coluna also decides what
  // GravaDespesas may write: a column without a row here is not saved.
  static const QList<CampoImportacao> c{
      {"LbImp01", "% Siscomex", "Lb_Siscomex", "DbImp01", "imp_siscomex"},
      {"LbImp02", "% Seguro", "Lb_Seguro", "DbImp17", "imp_seguro"},
      {"LbImp03", "% LI", "Lb_Li", "DbImp18", "imp_li"},
      {"LbImp04", "% Armazenagem", "Lb_Armazenagem", "DbImp19", "imp_armazenagem"},
      {"LbImp05", "% TFC", "Lb_Tfc", "DbImp20", "imp_tfc"},
      {"LbImp06", "% GRU", "Lb_Gru", "DbImp21", "imp_gru"},
      {"LbImp16", "Importação", "", "DbImp16", "importacao"},
      {"LbImp07", "% Jur carta créd", "Lb_JurosCartaCredito", "DbImp22", "imp_juroscartacredito"},
      {"LbImp08", "% Transp local", "Lb_TransporteLocal", "DbImp25", "imp_transportelocal"},
      {"LbImp09", "% Dif frete inter", "Lb_DiferFreteinternacional", "DbImp23", "imp_diferfreteinternacional"},
      {"LbImp10", "% FININP", "Lb_Fininp", "DbImp24", "imp_fininp"},
      {"LbImp11", "% Desenbaraço", "Lb_DesembaracoAduaneiro", "DbImp26", "imp_desembaracoaduaneiro"},
      {"LbImp12", "% Extra 5", "Lb_Ext05", "DbImp31", "imp_ext05"},
      {"LbImp13", "% Extra 6", "Lb_Ext06", "DbImp32", "imp_ext06"},
      {"LbImp14", "% Extra 7", "Lb_Ext07", "DbImp33", "imp_ext07"},
      {"LbImp15", "% Extra 8", "Lb_Ext08", "DbImp34", "imp_ext08"}};
  return c;
}

QHash<QString, QString> LegendasSped(TZConnection* Rede) {
  QHash<QString, QString> r;
  const estmovdb::LinhaLida l = estmovdb::LeLinha(Rede, QStringLiteral("select * from configsped limit 0,1"));
  for (auto it = l.Valores.cbegin(); it != l.Valores.cend(); ++it) r.insert(it.key(), it.value().toString());
  return r;
}

QString LegendaDoRotulo(const QHash<QString, QString>& Sped, const char* Config, const char* Padrao) {
  if (!*Config) return QString::fromUtf8(Padrao);
  // The name is lowered to match the keys: "Lb_Siscomex" looks up "lb_siscomex". A column absent
  // from the hash gives the same empty caption as a blank setting.
  return Sped.value(QString::fromLatin1(Config).toLower()).trimmed();
}

ValoresLinha LeDespesas(const SessaoCaixa& S, const QString& Recno) {
  return LeLinhaAuditada(S.Rede, QStringLiteral("venda"), Recno);
}

// Depois may carry the entire venda row, as LeDespesas returns it; only the listed columns found
// in it are passed on, so an edit to another column is not written from here. A listed column
// missing from Depois is left out rather than blanked.
int GravaDespesas(const SessaoCaixa& S, const QString& Recno, const ValoresLinha& Antes, const ValoresLinha& Depois) {
  ValoresLinha so;
  for (const CampoImportacao& c : CamposImportacao()) {
    const QString col = QString::fromLatin1(c.Coluna);
    if (Depois.contains(col)) so.insert(col, Depois.value(col));
  }
  // The count comes out of the lambda by reference. Nothing is caught here, so a refusal thrown
  // while posting reaches the caller as an exception, not as a count of 0.
  int n = 0;
  ExecutaLancamento([&] { n = AtualizaAuditado(S.Rede, QStringLiteral("venda"), Recno, Antes, so, AutorLogDaSessao(S), S.Apelido()); },
                    S.Rede);
  return n;
}

}  // namespace importacaomov
