#include "app/KvEmpresaRegras.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"

QStringList EmpresasDaEscolha() {
  QStringList l;
  for (const QString& e : Variaveis->EmpresaVisivel)
    if (!e.isEmpty() && !l.contains(e)) l << e;
  l.sort();
  return l;
}

QString TrocaEmpresaDocumento(const QString& EmpresaDocumento, const QString& EmpresaEscolhida, const QString& Numero,
                              const QString& TabelaCabecalho, const QString& TabelaDetalhe) {
  TZConnection* rede = &KvDb->Rede;
  const QString cabecalho = NomeSqlSeguro(TabelaCabecalho);
  const QString detalhe = NomeSqlSeguro(TabelaDetalhe);
  const ParametrosSql doDocumento{{QStringLiteral("empresa"), EmpresaDocumento}, {QStringLiteral("numero"), Numero}};
  const QString ondeDocumento = QStringLiteral(" where empresa=:empresa and numero=:numero");
  // Whether the document had a header when the dialog read it: a header gone
  // from the company under lock means another workstation switched or deleted
  // the document meanwhile.
  const bool tinhaCabecalho =
      !LinhasComParametros(rede, QStringLiteral("select recno from ") + cabecalho + ondeDocumento +
                                     QStringLiteral(" limit 1"),
                           doDocumento)
           .isEmpty();
  // The items as stored: the quantity read as the number it is (a text of it
  // carries the decimal comma), in the product's units as its posting moved it
  // (a box of 12 moved 12 a box).
  struct ItemTroca {
    QString codigo, tipo, empresaBaixa;
    double qtde = 0;
  };
  // The stock and both updates are stored whole or not at all; the header, the
  // items and the products are read under lock inside it, so an item another
  // workstation added or deleted meanwhile (whose posting locks the header too)
  // is carried with its stock, or not at all.
  const auto troca = [&] {
    const QList<QStringList> cabecalhos = LinhasComParametros(
        rede, QStringLiteral("select recno from ") + cabecalho + ondeDocumento + QStringLiteral(" for update"),
        doDocumento);
    const QString recno = cabecalhos.isEmpty() ? QString() : cabecalhos[0].value(0);
    if (tinhaCabecalho && recno.isEmpty())
      throw ERecusaLancamento(UsuarioLogado + QStringLiteral(", o documento [") + Numero +
                              QStringLiteral("] não está mais na empresa [") + EmpresaDocumento +
                              QStringLiteral("]: foi trocado ou excluído em outra estação, nada foi trocado !!!"));
    QList<ItemTroca> itens;
    {
      TZQuery q(rede);
      AbreConsultaParametros(&q, rede,
                             QStringLiteral("select codigo,qtde*if(qtderelacionada>0,qtderelacionada,1),tipo,"
                                            "coalesce(empresabaixa,'') from ") +
                                 detalhe + ondeDocumento + QStringLiteral(" order by recno for update"),
                             doDocumento);
      for (q.First(); !q.Eof(); q.Next())
        itens << ItemTroca{q.Fields(0)->AsString(), q.Fields(2)->AsString(), q.Fields(3)->AsString(),
                           q.Fields(1)->AsFloat()};
    }
    for (const ItemTroca& i : itens) {
      if (LinhasComParametros(rede,
                              QStringLiteral("select recno from estoque where empresa=:empresa and codigo=:codigo "
                                             "limit 1 for update"),
                              {{QStringLiteral("empresa"), EmpresaEscolhida}, {QStringLiteral("codigo"), i.codigo}})
              .isEmpty())
        throw ERecusaLancamento(
            UsuarioLogado + QStringLiteral(" não foi encontrado o ítem [") + i.codigo + QStringLiteral("] na empresa [") +
            EmpresaEscolhida + QStringLiteral("] ") +
            QStringLiteral("não vai ser possível trocar para esta empresa até que o ítem seja incluído no cadastro "
                           "de estoque para essa empresa !!!"));
    }
    // Each item that took its stock from its own company gives it back there and
    // takes it from the new one (the reverse for entry types).
    QList<MovimentoPrevisto> movimentos;
    for (const ItemTroca& i : itens) {
      if (!i.empresaBaixa.isEmpty()) continue;  // its stock came from another company
      const bool saida = !i.tipo.isEmpty() && TiposSaidaEstoque.contains(i.tipo);
      movimentos << MovimentoPrevisto{EmpresaDocumento, i.codigo, i.qtde, i.tipo,
                                      saida ? QStringLiteral("+") : QStringLiteral("-")}
                 << MovimentoPrevisto{EmpresaEscolhida, i.codigo, i.qtde, i.tipo,
                                      saida ? QStringLiteral("-") : QStringLiteral("+")};
    }
    // Where a balance may not go negative, what leaves either company is
    // checked on its row under lock: another workstation may have sold those
    // units since the document was read.
    if (!EstoqueNegativo)
      ConfereSaidasTravadas(movimentos,
                            UsuarioLogado + QStringLiteral(", não é possível trocar para a empresa [") +
                                EmpresaEscolhida + QStringLiteral("]: "),
                            rede);
    for (const MovimentoPrevisto& m : movimentos)
      MovimentaSaldoEstoque(QString(), m.Empresa, QStringLiteral("codigo"), m.Codigo, m.Qtde, m.Tipo, m.Operacao);
    ExecutaSqlLancamento(QStringLiteral("update ") + detalhe +
                             QStringLiteral(" set Empresa=:nova where Empresa=:empresa and Numero=:numero"),
                         {{QStringLiteral("nova"), EmpresaEscolhida}, doDocumento[0], doDocumento[1]}, rede);
    if (!recno.isEmpty())
      ExecutaSqlLancamento(QStringLiteral("update ") + cabecalho + QStringLiteral(" set Empresa=:nova where recno=:recno"),
                           {{QStringLiteral("nova"), EmpresaEscolhida}, {QStringLiteral("recno"), recno}}, rede);
    // The documents that name it with its company (a transfer's other
    // document, the till's internal entry and exit of a sale) name the new one.
    if (cabecalho.compare(QLatin1String("venda"), Qt::CaseInsensitive) == 0)
      ExecutaSqlLancamento(QStringLiteral("update venda set empresapar=:nova where placa=:numero and empresapar=:antiga"),
                           {{QStringLiteral("nova"), EmpresaEscolhida},
                            {QStringLiteral("numero"), Numero},
                            {QStringLiteral("antiga"), EmpresaDocumento}},
                           rede);
  };
  try {
    ExecutaLancamento(troca, rede);
  } catch (const ERecusaLancamento& e) {
    return e.mensagem();  // nothing of the switch was written
  }
  return QString();
}
