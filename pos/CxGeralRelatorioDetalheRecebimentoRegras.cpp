#include "pos/CxGeralRelatorioDetalheRecebimentoRegras.h"

#include <QStringList>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"

namespace {
using sqltexto::q;
}  // namespace

QString ColetaRecebimentoDetalhado(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& f,
                                   const ProgressoRelatorio& Progresso) {
  const QString grupos = QStringLiteral("tempmovitot") + Sessao.Maquina;
  const QString movimentos = QStringLiteral("tempmoviment") + Sessao.Maquina;
  LimpaTabela(grupos, QStringLiteral("Tmp"));
  LimpaTabela(movimentos, QStringLiteral("Tmp"));
  QStringList selecao;
  QString subtitulo;
  // A bound typed to the minute takes the movements by their moment, the last
  // minute whole (their day alone would bring in the hours of the day outside
  // the period), as the other till reports of a period do; a bare date, the day.
  if (!f.Inicio.isEmpty()) {
    selecao << LimiteDoPeriodoSql(QStringLiteral("dataemissao"), QStringLiteral("DataHoraEmissao"), f.Inicio, false);
    subtitulo += QStringLiteral("(data>=") + f.Inicio + u')';
  }
  if (!f.Fim.isEmpty()) {
    selecao << LimiteDoPeriodoSql(QStringLiteral("dataemissao"), QStringLiteral("DataHoraEmissao"), f.Fim, true);
    subtitulo += QStringLiteral("(data<=") + f.Fim + u')';
  }
  if (!f.Empresa.isEmpty()) {
    selecao << QStringLiteral("empresa=") + q(f.Empresa);
    subtitulo += QStringLiteral("(Empresa=") + f.Empresa + u')';
  }
  if (!f.Caixa.isEmpty()) {
    selecao << QStringLiteral("NumeroCaixa=") + q(f.Caixa);
    subtitulo += QStringLiteral("(Caixa=") + f.Caixa + u')';
  }
  if (!f.Operador.isEmpty()) {
    selecao << QStringLiteral("Operador=") + q(f.Operador);
    subtitulo += QStringLiteral("(Operador=") + f.Operador + u')';
  }
  // The change handed back ("( - ) Troco") is listed under the form it left in,
  // so each form's subtotal is what the till holds of it; a change voucher
  // given holds none of it.
  TZQuery z;
  AbreConsulta(&z, Sessao.Rede,
               QStringLiteral("select * from caixa where ") +
                   (selecao.isEmpty() ? QStringLiteral("1=1") : selecao.join(QStringLiteral(" and "))) +
                   ForaDosValesTrocaDados());
  if (Progresso.Maximo) Progresso.Maximo(z.RecordCount());
  QStringList linhas;
  for (z.First(); !z.Eof(); z.Next()) {
    if (Progresso.Avanca) Progresso.Avanca();
    const QString documento = recibo::Txt(z, QStringLiteral("Documento"));
    const QString forma = recibo::Txt(z, QStringLiteral("FormaPagamento"));
    if (documento.startsWith(u"CV -")) continue;
    QString chave, nome, grupo;
    if (!forma.startsWith(u'(')) {
      chave = forma;
      nome = recibo::Txt(z, QStringLiteral("Cliente"));
      grupo = documento;
    } else if (forma.startsWith(u"( + )") || forma.startsWith(u"( - )")) {
      chave = recibo::Txt(z, QStringLiteral("Vendedor"));
      nome = forma;
      // The change is named by the sale it was handed back for.
      grupo = forma == u"( - ) Troco" && documento.endsWith(u"-T0") ? documento.chopped(3) : documento.left(8);
    } else {
      continue;
    }
    const double valor = recibo::Num(z, QStringLiteral("Valor"));
    const QString data = recibo::Data(z, QStringLiteral("DataEmissao"));
    linhas << u'(' + q(chave) + u',' + (data.isEmpty() ? QStringLiteral("null") : DataSql(data)) + u',' + q(nome) +
                  u',' + q(grupo) + u',' + NumeroSql(valor) + u',' +
                  NumeroSql(recibo::Num(z, QStringLiteral("Desconto"))) + u')';
  }
  for (int i = 0; i < linhas.size(); i += 500)
    ExecutaSqlTmp(QStringLiteral("insert into ") + movimentos +
                  QStringLiteral(" (Descricao,Data,Nome,Grupo,ValorSaida,Desconto) values ") +
                  linhas.mid(i, 500).join(u','));
  // The groups are summed by the server, under the collation the report then
  // lists each group's movements with: forms written apart only in case, accents
  // or trailing blanks ("CARTAO", "Cartão ") are one group, named as first met.
  ExecutaSqlTmp(QStringLiteral("insert into ") + grupos +
                QStringLiteral(" (Descricao,ValorEntrada) select m.Descricao,g.total from (select min(Recno) primeiro,"
                               "sum(ValorSaida) total from ") +
                movimentos + QStringLiteral(" group by Descricao) g join ") + movimentos +
                QStringLiteral(" m on m.Recno=g.primeiro"));
  return subtitulo;
}
