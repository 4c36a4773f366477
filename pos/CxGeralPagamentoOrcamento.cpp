#include "pos/CxGeralPagamentoOrcamento.h"

#include <QVariant>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

QString txt(const TDataSet& q, const char* c) {
  const TField* f = q.FindField(QString::fromLatin1(c));
  return f ? f->AsString() : QString();
}
double num(const TDataSet& q, const char* c) {
  const TField* f = q.FindField(QString::fromLatin1(c));
  return f && !f->IsNull() ? f->AsFloat() : 0;
}
QString duas(double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 10, 2); }

}  // namespace

bool OrcamentoComDevolucao(const SessaoCaixa& S) {
  TZQuery q(S.Local);
  q.SQL.SetText(QStringLiteral("select recno from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                QStringLiteral(" where tipo='D' limit 0,1"));
  q.Open();
  return !q.IsEmpty();
}

QStringList LinhasPagamentoOrcamento(const ValoresPagamento& v, const QString& Forma1) {
  QStringList l;
  if (v.Pagamento[1] > 0) l << Forma1.trimmed() + QStringLiteral(": ") + duas(double(v.Pagamento[1]));
  for (int k = 2; k <= 4; ++k)
    if (v.Pagamento[k] > 0) l << v.Forma[k] + QStringLiteral(": ") + duas(double(v.Pagamento[k]));
  return l;
}

QString NumeroAnunciadoOrcamento(const QString& Numero, const QString& Estado) {
  if (Estado != u"MINAS GERAIS") return Numero;
  QString n = Numero;
  return QStringLiteral("OR-") + n.remove(QStringLiteral("OR-0")).trimmed();
}

QString GravaOrcamento(const SessaoCaixa& S, const DadosOrcamento& d) {
  const TotaisVenda t = SomaPagamento(S);
  const double total = double(t.Total) - double(d.Desconto);
  double comissao = 0, vlcomissao = 0;
  if (!S.Config.ComissaoProduto) {
    TZQuery v(S.Rede);
    v.SQL.SetText(QStringLiteral("select percentual from vendedor where Empresa=:e and Nome=:n and not ") +
                  TGenericoDb::CondicaoVendedorExemplo(QString()) + QStringLiteral(" limit 0,1"));
    v.ParamByName(QStringLiteral("e"))->SetAsString(S.Empresa);
    v.ParamByName(QStringLiteral("n"))->SetAsString(d.Vendedor);
    v.Open();
    if (!v.IsEmpty()) {
      comissao = num(v, "percentual");
      // On the exact balance, rounded once: 7% of 1,50 is 0,11, as the sale's.
      vlcomissao = double(DinheiroVezes(t.Total - d.Desconto, comissao / 100));
    }
  }
  // The seller's commission on the stored total, the lines kept with a quotation
  // stored again among them.
  const auto comissaoSobre = [&](Currency Restantes) {
    return comissao != 0 ? double(DinheiroVezes(t.Total - d.Desconto + Restantes, comissao / 100)) : vlcomissao;
  };
  // The items are read before the posting: the work table is the workstation's.
  struct Item {
    QString codigo, descricao, codigofornecedor, detalhada, classificacaofiscal, sittrib, unidade, vendedor;
    double preco, total, icms, qtde, qtderel, desconto, acrescimo, vldesconto, vlacrescimo, comissao, vlcomissao;
    // The stock company and batch the line takes its units from, and the work
    // row (or the stored line it was captured from) whose grid cells it holds:
    // captured back, the sale takes them as this line did.
    QString empresabaixa, lote, recno, tabelaorigem, linhaorigem;
  };
  QList<Item> itens;
  // The stored lines the sale was captured from, removed ones too: stored again,
  // the quotation holds the sale's copy of them, or none.
  QList<qint64> origens;
  {
    TZQuery q(S.Local);
    q.SQL.SetText(QStringLiteral("select * from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                  QStringLiteral(" order by recno"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      if (const qint64 origem = txt(q, "linhaorigem").trimmed().toLongLong();
          origem > 0 && txt(q, "tabelaorigem").trimmed() == gradelinha::Osdet())
        origens << origem;
      if (txt(q, "imprimiu") == u"E") continue;
      itens << Item{txt(q, "codigo"),   txt(q, "descricao"), txt(q, "codigofornecedor"), txt(q, "detalhada"),
                    txt(q, "classificacaofiscal"), txt(q, "sittrib"), txt(q, "unidade"), txt(q, "vendedor"),
                    num(q, "precovenda"), num(q, "total"), num(q, "icms"), num(q, "qtde"), num(q, "qtderelacionada"),
                    num(q, "desconto"), num(q, "acrescimo"), num(q, "vldesconto"), num(q, "vlacrescimo"),
                    num(q, "comissao"), num(q, "vlcomissao"), txt(q, "empresabaixa"), txt(q, "lote"),
                    txt(q, "recno"), txt(q, "tabelaorigem"), txt(q, "linhaorigem")};
    }
  }
  const QString anterior = d.NumeroDocumento.trimmed();
  const bool reemite = !anterior.isEmpty() && !S.Config.convorcsemapagar;
  QString numero;
  ExecutaLancamento(
      [&] {
        // A new quotation's number drawn in the posting: one that fails gives it
        // back with the rest, leaving no gap in the quotations' series. None to
        // be had undoes it with the reason, told once it is undone.
        QString erro;
        numero = reemite ? anterior
                         : ProximoNumeroConexao(SorteioDaSessao(S), S.Empresa, QStringLiteral("OR"),
                                                QStringLiteral("os"), &erro);
        if (numero.isEmpty()) throw EDatabaseError(QStringLiteral("sem número de orçamento: ") + erro);
        const MomentoServidor agora = AgoraServidor(S.Rede);
        const QDate hoje = QDate::fromString(agora.DataTexto, QStringLiteral("dd/MM/yyyy"));
        QDate data = hoje;
        // What the quotation still holds besides this sale's lines, and the
        // discount its header gave them.
        Currency restantes = 0, descontoMantido = 0;
        QList<qint64> antigos;
        if (reemite) {
          const QDate capturada = QDate::fromString(d.DataCaptura.left(10), QStringLiteral("dd/MM/yyyy"));
          if (capturada.isValid()) data = capturada;
          const ParametrosSql doNumero{{QStringLiteral("n"), numero}, {QStringLiteral("e"), S.Empresa}};
          // Its header is stored anew below, and so are the lines the sale took
          // from it. A line the capture refused (left in the quotation to be
          // captured again) or one another workstation gave it since stays, and
          // counts in its total: the quotation is not stored again without it.
          // It takes the workstation the new header names, whose lines a
          // capture copies. Read under lock, after the header's: a till taking
          // those lines now is waited for, and what it took is not counted.
          // The header's discount stays with the lines it keeps: a header stored
          // again meanwhile (another till's sale of the rest) gave them its own,
          // and a capture that left lines in it took the discount with its sale.
          // The sum of a column of the quotation's rows in a table, read under lock.
          const auto somaTravada = [&](const char* Coluna, const char* Tabela) {
            TZQuery q(S.Rede);
            AbreConsultaParametros(&q, S.Rede,
                                   QStringLiteral("select coalesce(sum(%1),0) from %2 where numero=:n and empresa=:e "
                                                  "for update")
                                       .arg(QLatin1String(Coluna), QLatin1String(Tabela)),
                                   doNumero);
            return Currency(q.Fields(0)->AsFloat());
          };
          descontoMantido = somaTravada("descontototal", "os");
          // The rows it stood in, the capture's and any left in the queue:
          // the places its note kept go on with its new row.
          if (d.RecnoCapturado > 0) antigos << d.RecnoCapturado;
          {
            TZQuery r(S.Rede);
            AbreConsultaParametros(
                &r, S.Rede, QStringLiteral("select recno from os where numero=:n and empresa=:e for update"), doNumero);
            for (r.First(); !r.Eof(); r.Next()) antigos << r.Fields(0)->AsString().toLongLong();
          }
          ExecutaSqlLancamento(QStringLiteral("delete from os where numero=:n and empresa=:e"), doNumero, S.Rede);
          for (const qint64 origem : origens)
            ExecutaSqlLancamento(QStringLiteral("delete from osdet where recno=:r and numero=:n and empresa=:e"),
                                 ParametrosSql{{QStringLiteral("r"), origem}} + doNumero, S.Rede);
          ExecutaSqlLancamento(QStringLiteral("update osdet set Maquina=:m where numero=:n and empresa=:e"),
                               ParametrosSql{{QStringLiteral("m"), S.Maquina}} + doNumero, S.Rede);
          restantes = somaTravada("total", "osdet");
          // Nothing kept, no discount of it.
          if (restantes == Currency()) descontoMantido = 0;
        }
        TZQuery h(S.Rede);
        h.SQL.SetText(QStringLiteral(
            "insert into os (empresa,numero,cliente,operador,DATA,maquina,tipo,vendedor,DESCONTOTOTAL,TOTAL,COMISSAO,"
            "VLCOMISSAO) values (:emp,:num,:cli,:oper,:data,:maq,'3',:vend,:desc,:total,:com,:vlcom)"));
        h.ParamByName(QStringLiteral("emp"))->SetAsString(S.Empresa);
        h.ParamByName(QStringLiteral("num"))->SetAsString(numero);
        h.ParamByName(QStringLiteral("cli"))->SetAsString(d.Cliente);
        h.ParamByName(QStringLiteral("oper"))->SetAsString(S.Apelido().trimmed());
        h.ParamByName(QStringLiteral("data"))->SetValue(data);
        h.ParamByName(QStringLiteral("maq"))->SetAsString(S.Maquina);
        h.ParamByName(QStringLiteral("vend"))->SetAsString(d.Vendedor);
        h.ParamByName(QStringLiteral("desc"))->SetAsFloat(double(d.Desconto + descontoMantido));
        h.ParamByName(QStringLiteral("total"))->SetAsFloat(double(Currency(total) + restantes - descontoMantido));
        h.ParamByName(QStringLiteral("com"))->SetAsFloat(comissao);
        h.ParamByName(QStringLiteral("vlcom"))->SetAsFloat(comissaoSobre(restantes - descontoMantido));
        ExecutaSql(h.expandedSQL(), S.Rede);
        if (!antigos.isEmpty()) {
          TZQuery novo(S.Rede);
          AbreConsulta(&novo, S.Rede, QStringLiteral("select last_insert_id()"));
          PassaLocaisDaNotaAoCabecalho(S.Rede, QStringLiteral("os"), antigos, novo.Fields(0)->AsString().toLongLong());
        }
        TZQuery i(S.Rede);
        i.SQL.SetText(QStringLiteral(
            "insert into osdet (Numero,Maquina,Empresa,Data,natureza,Codigo,Tipo,Descricao,CodigoFornecedor,Detalhada,"
            "ClassificacaoFiscal,PrecoVenda,Total,Icms,Qtde,QtdeRelacionada,Desconto,Acrescimo,VlDesconto,VlAcrescimo,"
            "SitTrib,Unidade,comissao,vlcomissao,Vendedor,EmpresaBaixa,Lote) values (:num,:maq,:emp,:data,(select "
            "natureza from estoque where Empresa=:emp2 and codigo=:cod2 limit 1),:cod,'3',:descr,:codf,:det,:cf,:preco,"
            ":total,:icms,:qtde,:qtderel,:desc,:acr,:vldesc,:vlacr,:st,:un,:com,:vlcom,:vend,:baixa,:lote)"));
        for (const Item& it : itens) {
          i.ParamByName(QStringLiteral("num"))->SetAsString(numero);
          i.ParamByName(QStringLiteral("maq"))->SetAsString(S.Maquina);
          i.ParamByName(QStringLiteral("emp"))->SetAsString(S.Empresa);
          i.ParamByName(QStringLiteral("emp2"))->SetAsString(S.Empresa);
          i.ParamByName(QStringLiteral("data"))->SetValue(hoje);
          i.ParamByName(QStringLiteral("cod2"))->SetAsString(it.codigo);
          i.ParamByName(QStringLiteral("cod"))->SetAsString(it.codigo);
          i.ParamByName(QStringLiteral("descr"))->SetAsString(it.descricao);
          i.ParamByName(QStringLiteral("codf"))->SetAsString(it.codigofornecedor);
          i.ParamByName(QStringLiteral("det"))->SetAsString(it.detalhada);
          i.ParamByName(QStringLiteral("cf"))->SetAsString(it.classificacaofiscal);
          i.ParamByName(QStringLiteral("preco"))->SetAsFloat(it.preco);
          i.ParamByName(QStringLiteral("total"))->SetAsFloat(ArredondaDuasCasas(it.total));
          i.ParamByName(QStringLiteral("icms"))->SetAsFloat(it.icms);
          i.ParamByName(QStringLiteral("qtde"))->SetAsFloat(it.qtde);
          i.ParamByName(QStringLiteral("qtderel"))->SetAsFloat(it.qtderel);
          i.ParamByName(QStringLiteral("desc"))->SetAsFloat(it.desconto);
          i.ParamByName(QStringLiteral("acr"))->SetAsFloat(it.acrescimo);
          i.ParamByName(QStringLiteral("vldesc"))->SetAsFloat(it.vldesconto);
          i.ParamByName(QStringLiteral("vlacr"))->SetAsFloat(it.vlacrescimo);
          i.ParamByName(QStringLiteral("st"))->SetAsString(it.sittrib);
          i.ParamByName(QStringLiteral("un"))->SetAsString(it.unidade);
          // With the commission by product each item keeps its commission and its own seller.
          i.ParamByName(QStringLiteral("com"))->SetAsFloat(S.Config.ComissaoProduto ? it.comissao : 0);
          i.ParamByName(QStringLiteral("vlcom"))->SetAsFloat(S.Config.ComissaoProduto ? it.vlcomissao : 0);
          i.ParamByName(QStringLiteral("vend"))
              ->SetAsString(S.Config.ComissaoProduto ? PrimeiroPreenchido(it.vendedor, d.Vendedor) : QString());
          i.ParamByName(QStringLiteral("baixa"))->SetAsString(it.empresabaixa);
          i.ParamByName(QStringLiteral("lote"))->SetAsString(it.lote);
          ExecutaSql(i.expandedSQL(), S.Rede);
          // The cells of the work row, or of the line of the quotation stored
          // again here; a line of a document that stays (a counter note still
          // pending, a quotation kept) keeps its own.
          const QString origem = it.tabelaorigem.trimmed();
          const bool daEstacao = origem.isEmpty() || it.linhaorigem.trimmed().isEmpty() || gradelinha::DaEstacao(origem);
          if (daEstacao || (reemite && origem == gradelinha::Osdet()))
            gradelinha::MoveParaLinhaGravada(S.Maquina, it.recno, it.tabelaorigem, it.linhaorigem,
                                             gradelinha::Osdet(), S.Rede->LastInsertId(), numero, QStringLiteral("3"),
                                             S.Rede);
        }
      },
      S.Rede);
  return numero;
}
