/*
 * Builds the dispatch and custody notes as lines of text or as reports and sends them the way the
 * configured paper calls for. NotaExpedicao confirms the dispatch first and prints afterwards, as
 * the layouts need the sale number and delivered total that the confirmation returns; a printing
 * failure is reported but does not undo it. ImprimeNotaExpedicao takes the first route that fits:
 * a report template, the page note, then the rolls of 61, 48 and 42 columns. Some layouts read the
 * stored document and others the work table, so the work table must still hold the dispatch at
 * that point.
 */
#include "pos/CxExpedicaoNota.h"

#include <QLocale>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxExpedicaoSql.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

using namespace expedicao;

namespace {

QString plano(const QString& t) { return RemoveAcentos(t); }
// A count of zero or less gives an empty string, which dir and esq lean on when the text is as
// wide as its column or wider.
QString rep(QChar c, int n) { return n > 0 ? QString(n, c) : QString(); }
// Right-aligned in k: blanks, then the first k characters.
QString dir(const QString& t, int k) { return rep(u' ', k - int(t.size())) + t.left(k); }
// Left-aligned in k: the first k characters, then blanks.
QString esq(const QString& t, int k) { return t.left(k) + rep(u' ', k - int(t.size())); }
// A line centred in w: accents off, cut to w, (w - n) div 2 blanks before.
QString centro(const QString& t, int w) {
  const QString s = plano(t).left(w);
  return rep(u' ', (w - int(s.size())) / 2) + s;
}
QString din(double v) { return recibo::Din(v); }

struct ClienteNota {
  QString Endereco, Referencia, Bairro, Cidade, Uf, Apelido, Numero, FoneComercial, FoneResidencial;
};
// The customer of the document's company, else the first entered of the name.
ClienteNota cliente(TZConnection* Rede, const QString& Fantasia, const QString& Empresa) {
  ClienteNota c;
  TZQuery q(Rede);
  Abre(q,
       recibo::SqlClienteDoDocumento(
           QStringLiteral("endereco,referencia,bairro,cidade,uf,apelido,numero,fonecomercial,foneresidencial")),
       {{"nome", Fantasia.trimmed()}, {"empresa", Empresa}});
  c.Endereco = Txt(q, "endereco");
  c.Referencia = Txt(q, "referencia");
  c.Bairro = Txt(q, "bairro");
  c.Cidade = Txt(q, "cidade");
  c.Uf = Txt(q, "uf");
  c.Apelido = Txt(q, "apelido");
  c.Numero = Txt(q, "numero");
  c.FoneComercial = Txt(q, "fonecomercial");
  c.FoneResidencial = Txt(q, "foneresidencial");
  return c;
}

struct VendaNota {
  double Total = 0;
  QString Cliente, Nf;
};
// The sale of the company (numbers repeat across companies).
VendaNota venda(TZConnection* Rede, const QString& Numero, const QString& Empresa) {
  TZQuery q(Rede);
  Abre(q, QStringLiteral("select total,nf,cliente from venda where numero=:n and empresa=:e limit 0,1"),
       {{"n", Numero}, {"e", Empresa}});
  // The order here is that of the struct's fields, Total, Cliente, Nf, and not that of the select.
  // Nf is trimmed because the 61-column note tests it with isEmpty() to choose its receivables
  // query.
  return {Num(q, "total"), Txt(q, "cliente"), Txt(q, "nf").trimmed()};
}

// "  Em <form> R$:<value>" for each receivable of the query.
QStringList pagamentos(TZQuery& r) {
  QStringList l;
  for (r.First(); !r.Eof(); r.Next())
    l << QStringLiteral("  Em ") + plano(Txt(r, "formapagamento")) + QLatin1Char(' ') + SimboloMoeda +
             QLatin1Char(':') + din(Num(r, "valorprevisto"));
  return l;
}

struct ItemNota {
  QString Codigo, Descricao, Detalhada, Unidade;
  double Qtde = 0, Entregue = 0, PrecoVenda = 0, VlDesconto = 0, VlAcrescimo = 0, Total = 0;
  // The exchange mark lies in the item's detail text. Marked lines are printed but left out of the
  // quantity totals of the 42-column note.
  bool Troca() const { return Detalhada.contains(QLatin1String("[Troca]")); }
};
// The dispatch items of the document, in order.
QList<ItemNota> itensDocumento(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  QList<ItemNota> l;
  TZQuery q(Rede);
  Abre(q, QStringLiteral("select * from vendadet where empresa=:e and numero=:n order by recno"),
       {{"e", Empresa}, {"n", Numero}});
  for (q.First(); !q.Eof(); q.Next())
    l << ItemNota{Txt(q, "codigo"),         Txt(q, "descricao"),      Txt(q, "detalhada"),
                  Txt(q, "unidade"),        Num(q, "qtde"),           Num(q, "lucropresumido"),
                  Num(q, "precovenda"),     Num(q, "vldesconto"),     Num(q, "vlacrescimo"),
                  Num(q, "total")};
  return l;
}

QStringList assinaturas61() {
  return {QStringLiteral("------------------ ------------------  ---------------------"),
          QStringLiteral("   Despachante         Motorista       ( Cliente - Recebido )")};
}

// falha is written just while it is empty, so over several calls the caller sees what went wrong
// first. A failed line does not stop the rest, and EndDoc is called even when BeginDoc failed; the
// result is true when every step succeeded.
bool enviaBruto(const QStringList& linhas, bool padrao, QString& falha) {
  if (padrao) PrintDos.GetDefaultPrinterName();
  bool ok = PrintDos.BeginDoc();
  if (!ok && falha.isEmpty()) falha = PrintDos.UltimoErro();
  if (ok)
    for (const QString& l : linhas)
      if (!PrintDos.WriteLn(l)) {
        ok = false;
        if (falha.isEmpty()) falha = PrintDos.UltimoErro();
      }
  if (!PrintDos.EndDoc()) {
    ok = false;
    if (falha.isEmpty()) falha = PrintDos.UltimoErro();
  }
  return ok;
}

}  // namespace

QStringList LinhasNotaExpedicao61(const TExpedicaoEmCurso& Exp, const QString& Tipo,
                                  const ConfirmacaoExpedicao& Conf, const MomentoServidor& Agora) {
  const bool custodia = Tipo == u"Custódia";
  const ClienteNota c = cliente(Exp.Sessao.Rede, Exp.Cliente, Exp.EmpresaDoc());
  const QString traco = rep(u'-', 61);
  QStringList l = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), centro(LinhaEmpresa1, 62),
                   centro(LinhaEmpresa2, 62), centro(LinhaEmpresa3, 62), QStringLiteral(" ")};
  const QString titulo = (custodia ? QStringLiteral("Custódia Numero:") : QStringLiteral("Expedição Numero:")) +
                         Exp.NumeroExpedicao;
  // The title is centred by hand because centro would take the accents off. "Expedição
  // Numero:EX-00000012" has 28 characters, so (62-28)/2 puts 17 blanks before it.
  l << rep(u' ', (62 - int(titulo.size())) / 2) + titulo << traco;
  const auto campo = [](const QString& t, int n) { return plano(t).trimmed().left(n); };
  l << (custodia ? QStringLiteral("Cliente:") : QStringLiteral("Cliente :")) + campo(Exp.Cliente, 53)
    << QStringLiteral("Endereco:") + campo(c.Endereco, 53) + QLatin1Char(' ') + c.Numero
    << QStringLiteral("Compleme:") + campo(c.Referencia, 53) << QStringLiteral("Bairro  :") + campo(c.Bairro, 53)
    << QStringLiteral("Cidade  :") + campo(c.Cidade, 45) + QStringLiteral(" UF:") + c.Uf
    << QStringLiteral("Contato :") + campo(c.Apelido, 53)
    << QStringLiteral("Telefone:") + campo(c.FoneComercial + QLatin1Char('/') + c.FoneResidencial, 43)
    << QStringLiteral("Venda   :") + Conf.NumeroVenda + QStringLiteral("  Data Hora:") + Agora.DataHoraTexto << traco
    << (custodia ? QStringLiteral("   Codigo   |        Descricao         |Und|Entregue|Custodia")
                 : QStringLiteral("   Codigo   |          Descricao              |Und|   Qtde   "))
    << traco;
  // What stays in custody is written as the quantity it is: 1,5 of the 2,5 kg
  // of bread, never a whole 2 the customer would come to fetch.
  for (const ItemNota& i : itensDocumento(Exp.Sessao.Rede, Exp.EmpresaDoc(), Exp.NumeroExpedicao)) {
    // Both rows fill the 61 columns of the dashed line: 12+1+26+1+3+1+8+1+8 in custody,
    // 12+1+33+1+3+1+10 otherwise. A column widened here has to be taken from another, and the
    // heading above changed with it.
    if (custodia)
      l << dir(i.Codigo, 12) + QLatin1Char('|') + esq(i.Descricao, 26) + QLatin1Char('|') + esq(i.Unidade, 3) +
               QLatin1Char('|') + dir(Qtd(i.Entregue), 8) + QLatin1Char('|') + dir(Qtd(i.Qtde - i.Entregue), 8);
    else
      l << dir(i.Codigo, 12) + QLatin1Char('|') + esq(i.Descricao, 33) + QLatin1Char('|') + esq(i.Unidade, 3) +
               QLatin1Char('|') + dir(Qtd(i.Qtde), 10);
  }
  l << traco << QStringLiteral("Total de Itens: ") + din(Conf.TotalEntregue);
  if (!custodia) {
    const QString empresa = Exp.EmpresaDoc();
    const VendaNota v = venda(Exp.Sessao.Rede, Conf.NumeroVenda, empresa);
    l << traco << QStringLiteral("Total da Venda: ") + din(v.Total) << traco << QStringLiteral("Forma de Pagamento");
    TZQuery r(Exp.Sessao.Rede);
    // When nf is filled, receivables entered under either number are taken. The parentheses hold
    // the or together; without them the customer and company tests would apply to the second
    // number alone.
    if (v.Nf.isEmpty())
      Abre(r,
           QStringLiteral("select formapagamento,valorprevisto from recpag where ") +
               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
               QStringLiteral(" and cliente=:c and empresa=:e order by recno"),
           {{"d", Conf.NumeroVenda}, {"c", v.Cliente}, {"e", empresa}});
    else
      Abre(r,
           QStringLiteral("select formapagamento,valorprevisto from recpag where (") +
               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) + QStringLiteral(" or ") +
               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("f")) +
               QStringLiteral(") and cliente=:c and empresa=:e order by recno"),
           {{"d", Conf.NumeroVenda}, {"f", v.Nf}, {"c", v.Cliente}, {"e", empresa}});
    l << pagamentos(r);
  }
  for (int k = 0; k < (custodia ? 5 : 4); ++k) l << QString();
  l << assinaturas61();
  for (int k = 0; k < 11; ++k) l << QString();
  return l;
}

// Returns separate jobs: one for a plain dispatch and up to two for custody, what was handed over
// and what stays. Custody lists the rows of the work table, the plain dispatch those of the stored
// document. The list is empty when custody finds no row marked N and none short, and then nothing
// is sent to the printer.
QList<QStringList> LinhasNotaExpedicao42(const TExpedicaoEmCurso& Exp, const QString& Tipo,
                                         const ConfirmacaoExpedicao& Conf, const MomentoServidor& Agora) {
  const bool custodia = Tipo == u"Custódia";
  const QString traco = rep(u'-', 42);
  const QList<ItemExpedicao> trabalho = LeItensExpedicao();
  const QString empresaItem = trabalho.isEmpty() ? QString() : trabalho.first().Empresa;
  const double totalVenda =
      venda(Exp.Sessao.Rede, Conf.NumeroVenda, empresaItem.trimmed().isEmpty() ? Exp.EmpresaDoc() : empresaItem).Total;

  struct Linha {
    QString Qtde, Codigo, Unidade, Descricao;
    double Valor = 0;
  };
  const auto parte = [&](bool entrega, const QList<Linha>& linhas, double total) {
    QStringList l = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), centro(LinhaEmpresa1, 42),
                     centro(LinhaEmpresa2, 42), centro(LinhaEmpresa3, 42), QStringLiteral(" ")};
    l << centro((entrega ? QStringLiteral("Expedição Numero:") : QStringLiteral("Custódia Numero:")) +
                    Exp.NumeroExpedicao,
                42)
      << QStringLiteral(" ") << traco
      << QStringLiteral("Data    : ") + Agora.DataTexto + QStringLiteral("  Hora : ") + Agora.HoraTexto
      << QStringLiteral("Vendedor: ") + plano(Exp.Vendedor).trimmed()
      << QStringLiteral("Cliente : ") + plano(Exp.Cliente).trimmed() << traco
      << QStringLiteral("Qtde| Cod |und|     Descricao    |Valor ") + SimboloMoeda << traco;
    for (const Linha& i : linhas) {
      // The row is 4+1+5+1+3 columns, then the description between bars (20) and the value (8), 42
      // together. A description of 18 characters fits its column; one of 19 leaves dots there and
      // follows uncut on a line of its own.
      const QString desc = plano(i.Descricao);
      QString s = esq(i.Qtde, 4) + QLatin1Char('|') + esq(plano(i.Codigo), 5) + QLatin1Char('|') +
                  esq(plano(i.Unidade), 3);
      s += desc.size() < 19 ? QLatin1Char('|') + esq(desc, 18) + QLatin1Char('|')
                            : QStringLiteral("|..................|");
      l << s + dir(din(i.Valor), 8);
      if (desc.size() >= 19) l << desc;
    }
    l << traco << QStringLiteral("Total de Itens: ") + din(total) << traco
      << QStringLiteral("Total da Venda: ") + din(totalVenda) << traco << QString() << QString()
      << QStringLiteral(" ------------------    ------------------ ")
      << QStringLiteral("     Despachante            Motorista     ") << QString() << QString()
      << QStringLiteral("        -------------------------         ")
      << QStringLiteral("         ( Cliente - Recebido )") << QString() << rep(u'*', 42) << QString();
    if (entrega) {
      l << QStringLiteral("Confirmo Recebimento de                   ")
        << QStringLiteral("Todas as Mercadorias acima citadas.       ");
      for (int k = 0; k < 4; ++k) l << QString();
    } else {
      l << QStringLiteral("As Mercadorias Relacionadas nesta nota de ")
        << QStringLiteral("Custodia devem ser Retiradas no prazo     ")
        << QStringLiteral("maximo de 5 dias.                         ")
        << QStringLiteral("Atencao: O extravio desta Nota de Custodia")
        << QStringLiteral("impossibilitara a Retirada dos Materiais  ")
        << QStringLiteral("acima.                                    ");
      for (int k = 0; k < 5; ++k) l << QString();
    }
    return l;
  };
  // The net unit price: the line's total (its discount and surcharge already in)
  // over its quantity, so quantity x unit price gives the line.
  const auto valor = [](double total, double qtde, double preco) { return recibo::Unitario(total, qtde, preco); };

  QList<QStringList> jobs;
  if (!custodia) {
    QList<Linha> linhas;
    double total = 0;
    for (const ItemNota& i : itensDocumento(Exp.Sessao.Rede, Exp.EmpresaDoc(), Exp.NumeroExpedicao)) {
      linhas << Linha{Qtd(i.Qtde), i.Codigo, i.Unidade, i.Descricao, valor(i.Total, i.Qtde, i.PrecoVenda)};
      // An exchange line is printed with the others but is not among the goods counted: 3 pieces
      // and 1 marked [Troca] give a total of 3.
      if (!i.Troca()) total += i.Qtde;
    }
    jobs << parte(true, linhas, total);
    return jobs;
  }
  // Three items traced through the flags: A with 2 of 2 marked OK, B with 1,5 of 2,5 and C with 0
  // of 1 both marked N. temN, semEntrega and falta all become true. The first part lists A with 2
  // and B with 1,5, total 3,5; the second lists B with 1 and C with 1, total 2.
  bool temN = false, semEntrega = false, falta = false;
  for (const ItemExpedicao& i : trabalho) {
    if (i.Checado.trimmed() == u"N") temN = true;
    if (i.Altura <= 0) semEntrega = true;
    if (Menor(i.Altura, i.Qtde) || i.Altura <= 0) falta = true;
  }
  // The delivery part depends on a row still marked N. With no such row it is left out, even if
  // falta calls for the custody part.
  if (temN) {
    QList<Linha> linhas;
    double total = 0;
    // What was handed over, line by line and in all, as the customer signs for
    // it: 1,5 of the 2,5 kg of bread is 1,5, never the 2,5 sold.
    for (const ItemExpedicao& i : trabalho) {
      if (semEntrega && i.Altura <= 0) continue;
      // The unit price is worked out from the whole line, its total over the quantity sold and not
      // over altura: 10,00 for 2,5 gives 4,00 also when just 1,5 was handed over.
      linhas << Linha{Qtd(i.Altura), i.Codigo, i.Unidade, i.Descricao,
                      valor(double(i.Total), i.Qtde, double(i.PrecoVenda))};
      if (!i.Troca()) total += i.Altura;
    }
    jobs << parte(true, linhas, total);
  }
  if (falta) {
    QList<Linha> linhas;
    double total = 0;
    for (const ItemExpedicao& i : trabalho) {
      if (!(Menor(i.Altura, i.Qtde) || i.Altura <= 0)) continue;
      linhas << Linha{Qtd(i.Qtde - i.Altura), i.Codigo, i.Unidade, i.Descricao,
                      valor(double(i.Total), i.Qtde, double(i.PrecoVenda))};
      if (!i.Troca()) total += i.Qtde - i.Altura;
    }
    jobs << parte(false, linhas, total);
  }
  return jobs;
}

QStringList LinhasNotaExpedicao48(const TExpedicaoEmCurso& Exp, const ConfirmacaoExpedicao& Conf,
                                  const MomentoServidor& Agora) {
  // Customer, seller and total come from the stored document's row, found by Exp's company and
  // number. d stays open through the whole note because the total is read from it after the items
  // and payments.
  TZQuery d(Exp.Sessao.Rede);
  Abre(d,
       QStringLiteral("select serie,vendedor,placa,data,numero,cliente,empresa,total from venda where tipo='E' and "
                      "empresa=:e and numero=:n"),
       {{"e", Exp.EmpresaDoc()}, {"n", Exp.NumeroExpedicao}});
  const QString numero = Txt(d, "numero"), empresa = Txt(d, "empresa");
  const ClienteNota c = cliente(Exp.Sessao.Rede, Txt(d, "cliente"), empresa);
  const QString traco = rep(u'-', 48);
  QStringList l;
  for (int k = 0; k < 6; ++k) l << QStringLiteral(" ");
  l << centro(LinhaEmpresa1, 48) << centro(LinhaEmpresa2, 48) << centro(LinhaEmpresa3, 48) << QStringLiteral(" ")
    << rep(u' ', 14) + QStringLiteral("Nota para Expedicao") << QStringLiteral(" ") << traco
    << QStringLiteral("Data    :") + Agora.DataTexto + QStringLiteral("  Hora : ") + Agora.HoraTexto
    << QStringLiteral("Vendedor:") + plano(Txt(d, "vendedor")).trimmed().left(39)
    << QStringLiteral("Numero :") + numero << QStringLiteral("Cliente:") + plano(Txt(d, "cliente")).trimmed();
  // From here to the Ref line, a line is left out when its field is blank, so the height of the
  // note varies with the customer. The phone line needs one of the two numbers.
  if (!c.FoneComercial.trimmed().isEmpty() || !c.FoneResidencial.trimmed().isEmpty())
    l << QString(QStringLiteral("Tel:") + c.FoneComercial + QLatin1Char('/') + c.FoneResidencial).left(48);
  if (!c.Endereco.trimmed().isEmpty())
    l << QString(QStringLiteral("End:") + c.Endereco + QLatin1Char(' ') + c.Numero).left(48);
  if (!c.Bairro.trimmed().isEmpty()) l << QString(QStringLiteral("Bai:") + c.Bairro).left(48);
  // The city is padded to 40 so that the state ends the line: CID.: takes 5 columns, Santos 6 and
  // its blanks 34, then the dash stands in column 46 and a two-letter state fills up the 48.
  if (!c.Cidade.trimmed().isEmpty())
    l << QStringLiteral("CID.:") + c.Cidade.left(40).trimmed() + rep(u' ', 40 - int(c.Cidade.size())) +
             QLatin1Char('-') + c.Uf;
  if (!c.Referencia.trimmed().isEmpty()) l << QString(QStringLiteral("Ref:") + c.Referencia).left(48);
  l << traco << QStringLiteral("ITEM    CODIGO     P.UNIT     DESCRI.  ") + SimboloMoeda + QStringLiteral("  TOTAL")
    << traco;
  for (const ItemNota& i : itensDocumento(Exp.Sessao.Rede, empresa, numero)) {
    l << plano(i.Descricao).left(52);
    l << esq(Qtd(i.Qtde), 5) + QLatin1Char(' ') + esq(plano(i.Codigo), 10) + QLatin1Char(' ') +
             esq(plano(i.Unidade), 3) + QLatin1Char(' ') + din(recibo::Unitario(i.Total, i.Qtde, i.PrecoVenda)) + QStringLiteral("   ") +
             din(i.Total);
  }
  l << traco;
  // The receivables of the sale the dispatch belongs to.
  TZQuery r(Exp.Sessao.Rede);
  Abre(r,
       QStringLiteral("select formapagamento,valorprevisto from recpag where ") +
           CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
           QStringLiteral(" and empresa=:e order by recno"),
       {{"d", Conf.NumeroVenda}, {"e", empresa.isEmpty() ? Exp.EmpresaDoc() : empresa}});
  l << pagamentos(r);
  l << QStringLiteral("   Total = ") + SimboloMoeda + QLatin1Char(':') + din(Num(d, "total"));
  for (int k = 0; k < 9; ++k) l << QString();
  return l;
}

// Returns from the first route that fits. True means that nothing failed, not that paper came out:
// with Imprime off and no template, or for a paper that matches no route, it is true without
// printing. Falha is left alone in those cases.
bool ImprimeNotaExpedicao(const TExpedicaoEmCurso& Exp, const QString& Tipo, bool Imprime,
                          const ConfirmacaoExpedicao& Conf, QString& Falha) {
  const QString papel = Exp.Config.Papel;
  const QString empresa = Exp.EmpresaDoc(), numero = Exp.NumeroExpedicao;
  const int vias = Exp.Config.Vias;
  const bool custodia = Tipo == u"Custódia";
  // 1. A report template named for the paper, whatever the print flag.
  const QString modelo = Valor(Exp.Sessao.Rede,
                               QStringLiteral("select tituloformulario from impressaotipo where nomeformulario=:p "
                                              "limit 0,1"),
                               {{"p", papel}})
                             .toString()
                             .trimmed();
  // A template wins over the other routes and runs even when Imprime is false. The two
  // AtivaModuloFastReport calls enclose the whole use of DbFrp, the opening of its queries as well
  // as the report itself.
  if (!modelo.isEmpty()) {
    AtivaModuloFastReport(QStringLiteral("1"));
    const auto zq = [](int n, TZConnection* c, const QString& sql, const Valores& v) {
      DbFrp->Zq(n)->SetConnection(c);
      Abre(*DbFrp->Zq(n), sql, v);
    };
    zq(1, Exp.Sessao.Rede, QStringLiteral("select *,:m as movimento from venda where empresa=:e and numero=:n"),
       {{"m", Conf.NumeroVenda}, {"e", empresa}, {"n", numero}});
    zq(2, Exp.Sessao.Rede, QStringLiteral("select * from vendadet where empresa=:e and numero=:n order by recno"),
       {{"e", empresa}, {"n", numero}});
    // Query 1 has to be open by now: the company and, further down, the seller are read from its
    // row.
    const QString empresaDoc = Txt(*DbFrp->Zq(1), "empresa");
    // The customer and seller of the document's company, else the first
    // entered of the name (another shop's may bear it too).
    zq(3, Exp.Sessao.Rede, QStringLiteral("select * from cliente where fantasia=:f") + EmpresaPrimeiroSql(),
       {{"f", Exp.Cliente.trimmed()}, {"empresa", empresaDoc}});
    zq(4, Exp.Sessao.Rede, QStringLiteral("select * from recpag limit 0"), {});
    zq(5, Exp.Sessao.Rede, QStringLiteral("select * from empresa where descricao=:e"), {{"e", empresaDoc}});
    zq(6, Exp.Sessao.Rede, QStringLiteral("select * from vendedor where nome=:v") + EmpresaPrimeiroSql(),
       {{"v", Txt(*DbFrp->Zq(1), "vendedor")}, {"empresa", empresaDoc}});
    zq(7, Exp.Sessao.Rede, QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"),
       {{"e", empresaDoc}});
    // A company without a logo of its own takes the one from configgeral. Query 7 is then opened
    // again, and its second column bears the name empresa instead of empresanomecompleto.
    if (Txt(*DbFrp->Zq(7), "logomarca").isEmpty())
      zq(7, Exp.Sessao.Rede, QStringLiteral("select logomarca,empresa from configgeral"), {});
    zq(8, ConexaoItensExpedicao(), QStringLiteral("select * from ") + TabelaItensExpedicao(), {});
    const bool ok = ExecutaRelatorioFast(Exp.Sessao.Apelido(), modelo, LinhaEmpresa1, LinhaEmpresa2, LinhaEmpresa3,
                                         vias, QString(), vias <= 1 ? QString() : QStringLiteral("I"));
    AtivaModuloFastReport(QStringLiteral("0"));
    if (!ok) Falha = QStringLiteral("modelo ") + modelo;
    return ok;
  }
  if (!Imprime) return true;
  // 2. The page note.
  if (Exp.Config.ImprimeNota && (papel == u"A4" || papel == u"CARTA" || papel == u"PERSONALIZADO")) {
    // ImpNotaExpedicao is handed finished SQL text with no values beside it, so company and number
    // are quoted into the statement with EntreAspas.
    const QString cab = QStringLiteral("select * from venda where Empresa=") + EntreAspas(empresa) +
                        QStringLiteral(" and numero=") + EntreAspas(numero);
    TCaixaImpressao imp;
    if (!custodia) {
      imp.ImpNotaExpedicao(cab,
                           QStringLiteral("select * from vendadet where Empresa=") + EntreAspas(empresa) +
                               QStringLiteral(" and Numero=") + EntreAspas(numero) + QStringLiteral(" order by recno"),
                           QStringLiteral("V"), Conf.TotalEntregue, vias, QString(), QString());
      return true;
    }
    // Custody: the delivered lines and the lines left, each a note printed once,
    // from a copy of the dispatch items on the session that prints them.
    const QList<ItemExpedicao> itens = LeItensExpedicao();
    const QString placa =
        Valor(Exp.Sessao.Rede, QStringLiteral("select placa from venda where empresa=:e and numero=:n"),
              {{"e", empresa}, {"n", numero}})
            .toString()
            .trimmed();
    // true first, then false: the delivered goods print before the ones that stay. For 2,5 sold
    // and 1,5 delivered the first copy holds 1,5 and the second 1.
    for (const bool entregue : {true, false}) {
      // A temporary table lives as long as its connection, so one left from the former pass would
      // make the create fail. The create, the updates and the report's select have to run on the
      // same connection, or they would not see the same table.
      Executa(Exp.Sessao.Rede, QStringLiteral("drop temporary table if exists tmpnotaexpedicao"), {});
      Executa(Exp.Sessao.Rede,
              QStringLiteral("create temporary table tmpnotaexpedicao select * from vendadet where empresa=:e and "
                             "numero=:n and tipo='E'"),
              {{"e", empresa}, {"n", numero}});
      double soma = 0;
      for (const ItemExpedicao& i : itens) {
        const double q = entregue ? i.Altura : i.Qtde - i.Altura;
        // A row that has no share in this part is deleted from the copy: nothing delivered on the
        // first pass, everything delivered on the second. Linha is matched with recno, which the
        // copy takes over from vendadet.
        if (entregue ? i.Altura <= 0 : Igual(i.Qtde, i.Altura)) {
          Executa(Exp.Sessao.Rede, QStringLiteral("delete from tmpnotaexpedicao where recno=:r"), {{"r", i.Linha}});
          continue;
        }
        // A line given in an exchange prints on its part but is none of the
        // goods counted, as on the complete dispatch's note and the rolls.
        if (!i.Troca()) soma += q;
        Executa(Exp.Sessao.Rede, QStringLiteral("update tmpnotaexpedicao set qtde=:q,detalhada=:d where recno=:r"),
                {{"q", q}, {"d", i.Descricao}, {"r", i.Linha}});
      }
      // The catch sits inside the loop; placed around it, the abort after the first print would
      // skip the custody part.
      try {
        imp.ImpNotaExpedicao(cab, QStringLiteral("select * from tmpnotaexpedicao order by recno"),
                             QStringLiteral("P"), soma, 1, placa.isEmpty() ? numero : placa,
                             entregue ? QStringLiteral("Expedição") : QStringLiteral("Custódia"));
      } catch (const EAbort&) {
        // The report runner ends its caller after the print: the next part still prints.
      }
    }
    Executa(Exp.Sessao.Rede, QStringLiteral("drop temporary table if exists tmpnotaexpedicao"), {});
    return true;
  }
  // Read once for the routes below, so the copies and parts of one note bear the same time. The
  // 61-column note is sent once, without regard to vias.
  const MomentoServidor agora = AgoraServidor();
  // 3. 61 columns.
  if (papel == u"BOBINA 15 CM") return enviaBruto(LinhasNotaExpedicao61(Exp, Tipo, Conf, agora), false, Falha);
  // 4. 48 columns through the printer driver.
  if (papel == u"TÉRMICA") {
    // The lines are built once and printed at least once, even with vias at 0. A failed copy does
    // not stop the following ones, and Falha keeps the first error.
    const QStringList memo = LinhasNotaExpedicao48(Exp, Conf, agora);
    bool ok = true;
    for (int v = 0; v < std::max(1, vias); ++v)
      if (!ConfiguraMemoImpressora(QStringLiteral("Bematech - MP4200TH"), 8, memo)) {
        ok = false;
        if (Falha.isEmpty()) Falha = FalhaImpressao();
      }
    return ok;
  }
  // 5. 42 columns, each part a job of its own, once per copy.
  if (papel == u"BEMATECH-MP4200" && vias > 0) {
    const QList<QStringList> partes = LinhasNotaExpedicao42(Exp, Tipo, Conf, agora);
    bool ok = true;
    // Copies are the outer loop, so two copies of a custody note with both parts come out as
    // delivery, custody, delivery, custody. enviaBruto stands to the left of && because the other
    // order would skip the remaining jobs after a first failure.
    for (int v = 0; v < vias; ++v)
      for (const QStringList& p : partes) ok = enviaBruto(p, true, Falha) && ok;
    return ok;
  }
  return true;
}

ConfirmacaoExpedicao NotaExpedicao(TExpedicaoEmCurso& Exp, const QString& Tipo, bool Imprime) {
  ConfirmacaoExpedicao conf;
  try {
    conf = ConfirmaExpedicao(Exp, Tipo);
  } catch (const ExpedicaoEntregueEmOutraEstacao&) {
    // Both refusals return before any printing, with a flag set in conf so that the caller can
    // tell them from a confirmed dispatch.
    MensagemExpedicao(32, Exp.NumeroExpedicao);
    conf.EntregueEmOutraEstacao = true;
    return conf;
  } catch (const VendaDaExpedicaoDesfeita& v) {
    MensagemExpedicao(35, v.Venda, Exp.NumeroExpedicao);
    conf.VendaDesfeita = true;
    return conf;
  }
  QString falha;
  bool ok = true;
  try {
    ok = ImprimeNotaExpedicao(Exp, Tipo, Imprime, conf, falha);
  } catch (const EAbort&) {
    // The preview ended the print (its runner stops the caller): nothing failed.
  } catch (const std::exception& e) {
    // After an EAbort ok is still true, since it was set before the call and the assignment did
    // not take place. Another exception turns it false, and its text becomes the reason shown.
    ok = false;
    falha = QString::fromUtf8(e.what());
  }
  // The message is all that follows from a failed print: conf goes back as the confirmation
  // returned it.
  if (!ok) MensagemExpedicao(30, Exp.NumeroExpedicao, falha);
  return conf;
}
