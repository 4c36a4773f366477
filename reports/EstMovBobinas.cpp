/*
 * Turns one stored sale document into lines of plain text and sends them to a raw printer.
 * LeDocumentoBruto gathers the header, items, customer record and payment entries into a
 * DocumentoBruto; the company lines, title, currency symbol, server date and hour are left for the
 * caller to fill in. One of the four layout functions, 65, 79, 80 or 135 columns wide, then builds
 * the whole page as a QStringList from that structure, and ImprimeBruto writes the list out.
 * Columns line up only by character count, so item rows, headings and rules have to change
 * together.
 */
#include "reports/EstMovBobinas.h"

#include <QDate>
#include <QRegularExpression>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/KvRawPrinter.h"
#include "reports/PrGenRegras.h"
#include "stock/EstMovImpressaoRegras.h"
#include "stock/EstMovRegras.h"

namespace {

// The ASCII Shift In control, which ESC/P-style printers take as condensed print. It is put in
// front of text already centred or padded, so that it takes no part in the width.
const QString kSiBob = QString(QChar(0x0F));

// An amount with "." for thousands, "," for decimals and Casas decimals.
QString numBob(double Valor, int Casas = 2);
QString numBob(Currency Valor) { return numBob(double(Valor)); }
// Formats the absolute value first and works on the digits as text, so the sign cannot upset the
// grouping; the sign goes back on at the end. With Casas at 0 there is no decimal part and no
// comma.
QString numBob(double Valor, int Casas) {
  QString t = QString::number(std::abs(Valor), 'f', Casas);
  const qsizetype ponto = t.indexOf(QLatin1Char('.'));
  QString inteiro = ponto < 0 ? t : t.left(ponto);
  const QString decimais = ponto < 0 ? QString() : t.mid(ponto + 1);
  // Walks from right to left so that a dot put in does not shift the places still to come:
  // "1234567" gets one at 4, then at 1, giving "1.234.567".
  for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
  QString r = decimais.isEmpty() ? inteiro : inteiro + QLatin1Char(',') + decimais;
  // The minus depends on the printed digits, not on the value alone: -0,004 at two decimals prints
  // "0,00" and never "-0,00".
  if (Valor < 0 && r.contains(QRegularExpression(QStringLiteral("[1-9]")))) r.prepend(QLatin1Char('-'));
  return r;
}
// The amount preceded by blanks up to Largura (never cut).
QString dirBob(double Valor, int Largura, int Casas = 2) { return numBob(Valor, Casas).rightJustified(Largura); }
QString dirBob(Currency Valor, int Largura) { return dirBob(double(Valor), Largura); }
// Cut to n and padded to n.
QString esqBob(const QString& Texto, int n) { return Texto.left(n).leftJustified(n); }
// Padded to n, never cut.
QString padBob(const QString& Texto, int n) { return Texto.leftJustified(n); }
// A quantity in the general format: no decimals when whole.
QString qtdeBob(double Valor) { return FormatFloat(QStringLiteral("0.####"), Valor); }
QString semAcentoBob(const QString& Texto) { return RemoveAcentos(Texto); }
QString limpoBob(const QString& Texto) { return RemoveAcentos(Texto).trimmed(); }
// The text preceded by the blanks that centre it in Largura.
QString centroBob(const QString& Texto, int Largura) {
  const qsizetype l = Texto.size();
  // Only the left side is filled, so nothing trails the text. An odd remainder leaves the extra
  // column on the right: 10 characters in 65 get 27 blanks. Text as wide as Largura or wider comes
  // back whole, so callers that need a limit cut it first.
  return l >= Largura ? Texto : QString((Largura - l) / 2, QLatin1Char(' ')) + Texto;
}
QString tracoBob(int n) { return QString(n, QLatin1Char('-')); }
// Text that yields no number, or zero, counts as no CPF; the roll layouts then turn to the CNPJ
// and the state registration instead.
bool temCpfBob(const QString& Cpf) { return InteiroDoTexto(SoNumeros(Cpf, 15)).value_or(0) > 0; }
void vaziasBob(QStringList& l, int n) {
  for (int i = 0; i < n; ++i) l << QString();
}

// Null and invalid dates become an empty string, which LinhasCartaComprimida relies on to tell an
// unpaid entry from a paid one.
QString dataBob(const TField* f) {
  const QDate d = DateToQDate(f->AsDateTime());
  return d.isValid() && !f->IsNull() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The company lines of the rolls: cut to the width, centred on it.
void cabecalhoRolo(QStringList& l, const bobinamov::DocumentoBruto& D, int W) {
  l << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
  // The control goes out once here, on the first line of text; the other lines of the rolls carry
  // none.
  l << kSiBob + centroBob(semAcentoBob(D.Empresa).left(W), W);
  l << centroBob(semAcentoBob(D.Endereco1).left(W), W);
  l << centroBob(semAcentoBob(D.Endereco2).left(W), W);
  l << QStringLiteral(" ");
  const QString titulo = semAcentoBob(D.Titulo);
  // Centred as if it were cut to the width, but cut to 45.
  const qsizetype largo = titulo.left(W).size();
  // On 65 columns a title of 50 characters gets 7 blanks and then only its first 45 characters.
  l << QString(largo >= W ? 0 : (W - largo) / 2, QLatin1Char(' ')) + titulo.left(45);
  l << QStringLiteral(" ") << tracoBob(W);
  l << QStringLiteral("Numero  :") + D.Numero + QStringLiteral(" Data:") + D.Data;
  l << QStringLiteral("Cliente:") + limpoBob(D.Cliente);
  l << QStringLiteral("Vendedor:") + semAcentoBob(D.Vendedor);
}

// Prints the payments block of the two rolls, or nothing at all, heading and closing rule
// included, when there are no entries. Titulo has to come already drawn to the width W.
void pagamentosRolo(QStringList& l, const bobinamov::DocumentoBruto& D, const QString& Titulo, int W) {
  if (D.Entradas.empty()) return;
  l << Titulo;
  for (const bobinamov::EntradaBruta& e : D.Entradas) {
    // The amount received only chooses the wording, paid or still due; both lines show the
    // expected amount, Previsto.
    if (e.Real > 0)
      l << QStringLiteral("    Pago em ") + semAcentoBob(e.Forma) + QLatin1Char(' ') + D.Simbolo + QLatin1Char(':') +
               numBob(e.Previsto);
    else
      l << QStringLiteral(" Vencimento:") + e.Vencimento + QStringLiteral("  Em ") + semAcentoBob(e.Forma) +
               QLatin1Char(' ') + D.Simbolo + QLatin1Char(':') + numBob(e.Previsto);
  }
  l << tracoBob(W);
}

}  // namespace

namespace bobinamov {

// Builds a line of exactly Largura characters, with the program's name and site centred between
// dashes. Largura must be above 9, the room taken by the two arrows.
QString CreditoBobina(int Largura) {
  const QString meio = QStringLiteral(" ") + prgen::NomePrograma() + QStringLiteral(" - ") + prgen::SitePrograma() +
                       QStringLiteral(" ");
  // The arrows take 5 and 4 characters. At Largura 65 this leaves 56: a text of 21 gets 17 dashes
  // before it and 18 after, the last fill taking the odd one.
  const int dentro = Largura - 9;
  QString m = meio.left(dentro);
  const qsizetype antes = (dentro - m.size()) / 2;
  m = QString(antes, QLatin1Char('-')) + m;
  m += QString(dentro - m.size(), QLatin1Char('-'));
  return QStringLiteral("---->") + m + QStringLiteral("<---");
}

// Runs the queries in a fixed order, because the customer and the entries are searched by the
// client name read from the header. A query that fails or finds nothing leaves its part blank and
// the reading goes on, so the caller gets a document in any case. The two table names become part
// of the SQL text, since a name cannot be bound as a parameter.
DocumentoBruto LeDocumentoBruto(TZConnection* Conexao, const QString& TabelaMovimento, const QString& TabelaDetalhe,
                                const QString& Empresa, const QString& Numero, const QString& OrdemItens,
                                EntradasBruto Entradas) {
  DocumentoBruto d;
  const ParametrosSql chave{{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}};
  TZQuery q(Conexao);
  if (AbreConsultaParametros(&q, Conexao,
                             QStringLiteral("select * from ") + TabelaMovimento +
                                 QStringLiteral(" where empresa=:empresa and numero=:numero limit 1"),
                             chave) &&
      !q.IsEmpty()) {
    q.First();
    d.Numero = q.FieldByName(QStringLiteral("numero"))->AsString();
    d.Data = dataBob(q.FieldByName(QStringLiteral("data")));
    d.Cliente = q.FieldByName(QStringLiteral("cliente"))->AsString();
    // FindField is used here because not each movement table need have this column; without it
    // TipoDocumento keeps its initial value.
    if (const TField* t = q.FindField(QStringLiteral("tipo"))) d.TipoDocumento = t->AsString().trimmed();
    d.Vendedor = q.FieldByName(QStringLiteral("vendedor"))->AsString();
    d.Observacao = q.FieldByName(QStringLiteral("observacao"))->AsString();
    d.Total = q.FieldByName(QStringLiteral("total"))->AsFloat();
    d.DescontoTotal = q.FieldByName(QStringLiteral("descontototal"))->AsFloat();
  } else {
    // With no header found the requested number still prints, and the items and entries are still
    // searched by it.
    d.Numero = Numero;
  }
  // The item order is a column name of the screen's grid: anything else orders
  // by the record.
  static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // A column name cannot be bound, so it goes into the SQL as text and only a single bare
  // identifier is let through: "descricao" passes, while "descricao desc" or an empty order falls
  // back to recno.
  const QString ordem = coluna.match(OrdemItens).hasMatch() ? OrdemItens : QStringLiteral("recno");
  // A query of its own for the product lookup, since q is still walking through the items while it
  // runs.
  TZQuery produto(Conexao);
  if (AbreConsultaParametros(&q, Conexao,
                             QStringLiteral("select *,") + SqlDescontoDaLinha() +
                                 QStringLiteral(" as descontolinha from ") + TabelaDetalhe +
                                 QStringLiteral(" where numero=:numero and empresa=:empresa order by ") + ordem,
                             chave))
    for (q.First(); !q.Eof(); q.Next()) {
      ItemBruto i;
      auto s = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
      auto f = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c))->AsFloat(); };
      i.Tipo = s("tipo");
      i.Codigo = s("codigo");
      i.CodigoFornecedor = s("codigofornecedor");
      i.Descricao = s("descricao");
      i.Unidade = s("unidade");
      i.Qtde = f("qtde");
      i.Ipi = f("ipi");
      i.PrecoVenda = f("precovenda");
      i.Total = f("total");
      i.VlDesconto = f("vldesconto");
      i.DescontoLinha = f("descontolinha");
      // Looks in the item's own company, or in the document's when the item has none. A product
      // not found leaves location and supplier blank, but the item is still listed.
      if (AbreConsultaParametros(
              &produto, Conexao,
              QStringLiteral("select localizacao,fornecedor from estoque where empresa=:empresa and codigo=:codigo "
                             "limit 1"),
              {{QStringLiteral("empresa"), s("empresa").isEmpty() ? Empresa : s("empresa")},
               {QStringLiteral("codigo"), i.Codigo}}) &&
          !produto.IsEmpty()) {
        produto.First();
        i.Localizacao = produto.Fields(0)->AsString();
        i.Fornecedor = produto.Fields(1)->AsString();
      }
      // Items of type "R" are loaded too; leaving them out is up to each layout.
      d.Itens.push_back(i);
    }
  if (AbreConsultaParametros(&q, Conexao,
                             QStringLiteral("select * from cliente where fantasia=:fantasia") + EmpresaPrimeiroSql(),
                             {{QStringLiteral("fantasia"), d.Cliente}, {QStringLiteral("empresa"), Empresa}}) &&
      !q.IsEmpty()) {
    q.First();
    auto s = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    // The values fill ClienteBruto by position, so this order must follow the order of its fields;
    // two strings swapped would still compile. Without a customer row Cadastro stays unset, which
    // the layouts test for.
    d.Cadastro = ClienteBruto{s("fantasia"),       s("nome"),          s("cpf"),        s("cgc"),
                              s("inscricaoestadual"), s("foneresidencial"), s("fonecomercial"), s("logradouro"),
                              s("endereco"),       s("numero"),        s("bairro"),     s("cep"),
                              s("referencia"),     s("cidade"),        s("estado"),     s("apelido")};
  }
  QString sql = QStringLiteral("select * from recpag where ") + impmov::CondicaoDocumentoFinanceiro(QStringLiteral("documento"));
  // Numbers are drawn per company: another company's document of the same
  // number has entries of its own.
  sql += QStringLiteral(" and empresa=:empresa");
  // The freight payable ("-FR") is the shop's debt to the carrier: no payment
  // of the customer's on the receipt.
  sql += QStringLiteral(" and documento<>:frete_doc");
  // numero_doc is the parameter of the condition that CondicaoDocumentoFinanceiro writes, so its
  // name has to stay in step with that function.
  ParametrosSql p{{QStringLiteral("numero_doc"), Numero},
                  {QStringLiteral("empresa"), Empresa},
                  {QStringLiteral("frete_doc"), FreteDoDocumento(Numero)}};
  // Narrows the entries to those in the name of the document's client, on top of the number and
  // company conditions.
  if (Entradas == EntradasBruto::DoCliente) {
    sql += QStringLiteral(" and cliente=:cliente");
    p.append({QStringLiteral("cliente"), d.Cliente});
  }
  sql += QStringLiteral(" order by documento,recno");
  if (AbreConsultaParametros(&q, Conexao, sql, p))
    for (q.First(); !q.Eof(); q.Next()) {
      EntradaBruta e;
      e.Documento = q.FieldByName(QStringLiteral("documento"))->AsString();
      e.Forma = q.FieldByName(QStringLiteral("formapagamento"))->AsString();
      e.Vencimento = dataBob(q.FieldByName(QStringLiteral("datavencimento")));
      e.Pagamento = dataBob(q.FieldByName(QStringLiteral("datapagamento")));
      const QString recno = q.FieldByName(QStringLiteral("recno"))->AsString();
      // The grossed-up amounts at the cent once, as the receipt gives them (1,24
      // at 3,5 % is 1,28, not 1,2850 at the fourth place and then 1,29).
      const auto bruto = [&](const char* coluna) {
        return DinheiroDoCalculo(ValorComTaxaAdministracao(e.Forma, Conexao, recno, QStringLiteral("recpag"),
                                                           q.FieldByName(QLatin1String(coluna))->AsFloat()));
      };
      e.Previsto = bruto("valorprevisto");
      // An entry without a received amount stays at zero and skips the fee calculation, so "Real >
      // 0" keeps meaning paid in pagamentosRolo.
      e.Real = q.FieldByName(QStringLiteral("valorreal"))->AsFloat() > 0 ? bruto("valorreal") : Currency();
      d.Entradas.push_back(e);
    }
  return d;
}

// The 65-column roll. Each item takes two lines, the columns and then its description, and
// customer lines without content are mostly left out.
QStringList LinhasBobina10(const DocumentoBruto& D) {
  constexpr int W = 65;
  QStringList l;
  cabecalhoRolo(l, D, W);
  if (const auto& c = D.Cadastro) {
    // Both names are compared without accents and outer blanks, so the legal name appears only
    // when it really differs from the trade name.
    if (limpoBob(c->Nome) != limpoBob(c->Fantasia)) l << QStringLiteral("Razao Social:") + limpoBob(c->Nome);
    if (temCpfBob(c->Cpf)) {
      l << QStringLiteral("CPF:") + limpoBob(c->Cpf);
    } else {
      if (!limpoBob(c->Cgc).isEmpty()) l << QStringLiteral("CNPJ:") + limpoBob(c->Cgc);
      if (!limpoBob(c->InscricaoEstadual).isEmpty()) l << QStringLiteral("INSC:") + limpoBob(c->InscricaoEstadual);
    }
    if (!limpoBob(c->FoneResidencial).isEmpty())
      l << QStringLiteral("Telefone Residencial:") + limpoBob(c->FoneResidencial);
    if (!limpoBob(c->FoneComercial).isEmpty()) l << QStringLiteral("Telefone Comercial:") + limpoBob(c->FoneComercial);
    if (!limpoBob(c->Endereco).isEmpty())
      l << QStringLiteral("Endereco:") +
               QString(c->Logradouro + QLatin1Char(' ') + limpoBob(c->Endereco) + QLatin1Char(' ') + c->Numero).trimmed();
    if (!limpoBob(c->Bairro).isEmpty()) l << QStringLiteral("Bairro:") + limpoBob(c->Bairro) + QStringLiteral("  CEP:") + c->Cep;
    if (!limpoBob(c->Referencia).isEmpty() || !c->Cidade.isEmpty())
      l << QStringLiteral("Referencia:") + limpoBob(c->Referencia) + QStringLiteral("  - ") + c->Cidade;
  }
  l << tracoBob(W);
  l << QStringLiteral("Codigo|Codigo Fabrica|  Localizacao   | Qtde |") + D.Simbolo + QStringLiteral(" Unit| ") +
           D.Simbolo + QStringLiteral(" Total  ");
  l << tracoBob(W);
  int n = 0;
  for (const ItemBruto& i : D.Itens) {
    // Skipped before the count, so "Qtde Itens" gives the number of printed items, not the sum of
    // their quantities.
    if (i.Tipo == u"R") continue;
    ++n;
    // Widths 6, 14, 16, 6, 7 and 11 plus five bars make 65. Texts and quantity are cut to their
    // column, but amounts are not: 1.234,56 needs 8 places and moves the total one column to the
    // right.
    l << esqBob(i.Codigo, 6) + QLatin1Char('|') + esqBob(i.CodigoFornecedor, 14) + QLatin1Char('|') +
             esqBob(i.Localizacao, 16) + QLatin1Char('|') + esqBob(qtdeBob(i.Qtde), 6) + QLatin1Char('|') +
             dirBob(i.PrecoVenda, 7) + QLatin1Char('|') + dirBob(i.Total, 11);
    l << i.Descricao.left(W);
  }
  l << tracoBob(W);
  l << QStringLiteral("Obs:") + semAcentoBob(D.Observacao);
  l << QString(44, QLatin1Char(' ')) + QStringLiteral("Qtde Itens: ") + QString::number(n);
  if (D.DescontoTotal > 0)
    l << QStringLiteral("    Desconto: ") + numBob(D.DescontoTotal) + QStringLiteral("     Total a Pagar: ") +
             numBob(D.Total);
  else
    l << QString(33, QLatin1Char(' ')) + QStringLiteral("Total a Pagar: ") + dirBob(D.Total, 9);
  // 27 dashes, the 12 characters of the word with its blanks and 26 dashes make up the 65 columns.
  pagamentosRolo(l, D, tracoBob(27) + QStringLiteral(" Pagamentos ") + tracoBob(26), W);
  vaziasBob(l, 2);
  l << QStringLiteral("                Este Cupom nao tem validade Fiscal");
  l << QStringLiteral("                ----------------------------------");
  vaziasBob(l, 3);
  l << tracoBob(W) << CreditoBobina(W);
  vaziasBob(l, 2 + 12);
  return l;
}

// The 79-column roll. The description sits in the item's own row and the supplier replaces the
// location. Once there is a customer record its labels print even when their values are blank, and
// a signature line is added.
QStringList LinhasBobina12(const DocumentoBruto& D) {
  constexpr int W = 79;
  QStringList l;
  cabecalhoRolo(l, D, W);
  if (const auto& c = D.Cadastro) {
    l << QStringLiteral("Razao Social:") + limpoBob(c->Nome);
    if (temCpfBob(c->Cpf)) {
      l << QStringLiteral("CPF:") + limpoBob(c->Cpf);
    } else {
      l << QStringLiteral("CNPJ:") + limpoBob(c->Cgc);
      l << QStringLiteral("INSC:") + limpoBob(c->InscricaoEstadual);
    }
    l << QStringLiteral("Telefone:") + QString(c->FoneResidencial + QLatin1Char('/') + c->FoneComercial).trimmed();
    l << QStringLiteral("Endereco:") + c->Logradouro + QLatin1Char(' ') + limpoBob(c->Endereco) + QLatin1Char(' ') +
             c->Numero;
    l << QStringLiteral("Bairro:") + limpoBob(c->Bairro) + QStringLiteral("  CEP:") + c->Cep;
    l << QStringLiteral("Referencia:") + limpoBob(c->Referencia) + QStringLiteral("  - ") + c->Cidade;
  }
  l << tracoBob(W);
  l << QStringLiteral("Codigo|            Descricao             |Fornecedor| Qtde |") + D.Simbolo +
           QStringLiteral(" Unit| ") + D.Simbolo + QStringLiteral(" Total  ");
  l << tracoBob(W);
  int n = 0;
  for (const ItemBruto& i : D.Itens) {
    if (i.Tipo == u"R") continue;
    ++n;
    // Widths 6, 34, 10, 6, 7 and 11 plus five bars make 79, the same as the rule above.
    l << esqBob(i.Codigo, 6) + QLatin1Char('|') + esqBob(i.Descricao, 34) + QLatin1Char('|') +
             esqBob(i.Fornecedor, 10) + QLatin1Char('|') + esqBob(qtdeBob(i.Qtde), 6) + QLatin1Char('|') +
             dirBob(i.PrecoVenda, 7) + QLatin1Char('|') + dirBob(i.Total, 11);
  }
  l << tracoBob(W);
  l << QStringLiteral("Obs:") + semAcentoBob(D.Observacao);
  l << QString(53, QLatin1Char(' ')) + QStringLiteral("Qtde Itens: ") + QString::number(n);
  if (D.DescontoTotal > 0)
    l << QString(16, QLatin1Char(' ')) + QStringLiteral("Desconto: ") + numBob(D.DescontoTotal) +
             QString(18, QLatin1Char(' ')) + QStringLiteral("Total a Pagar: ") + numBob(D.Total);
  else
    l << QString(53, QLatin1Char(' ')) + QStringLiteral("Total a Pagar: ") + dirBob(D.Total, 9);
  pagamentosRolo(l, D, tracoBob(31) + QStringLiteral(" Pagamentos ") + tracoBob(36), W);
  vaziasBob(l, 3);
  l << QString(20, QLatin1Char(' ')) + tracoBob(40) + QString(19, QLatin1Char(' '));
  l << QString(35, QLatin1Char(' ')) + QStringLiteral("Assinatura") + QString(34, QLatin1Char(' '));
  vaziasBob(l, 1);
  l << QStringLiteral("                      Este Cupom nao tem validade Fiscal");
  l << QStringLiteral("                      ----------------------------------");
  vaziasBob(l, 3);
  l << QStringLiteral("    ") + tracoBob(71) << QStringLiteral("    ") + CreditoBobina(71);
  vaziasBob(l, 2 + 12);
  return l;
}

// The 80-column sheet. It shows the server's date and hour rather than the document's date, and of
// the customer only the name, so it needs no customer record.
QStringList LinhasCartaRapido(const DocumentoBruto& D) {
  constexpr int W = 80;
  QStringList l;
  l << kSiBob + QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
  for (const QString& t : {D.Empresa, D.Endereco1, D.Endereco2}) l << centroBob(semAcentoBob(t), W);
  l << QStringLiteral(" ") << centroBob(semAcentoBob(D.Titulo), W) << QStringLiteral(" ") << tracoBob(W);
  l << QStringLiteral("| Data: ") + D.DataServidor + QStringLiteral(" Hora:") + D.Hora + QStringLiteral("  Numero:") +
           D.Numero + QStringLiteral(" Vendedor:") + D.Vendedor;
  l << tracoBob(W);
  l << QStringLiteral("|  Codigo   | Qtde |            Descricao              |Und|Preco ") + D.Simbolo +
           QStringLiteral("| Total ") + D.Simbolo + QStringLiteral("  |");
  l << tracoBob(W);
  Currency descontos;
  for (const ItemBruto& i : D.Itens) {
    // A removed item is no part of the document: neither its line nor its discount.
    if (i.Tipo == u"R") continue;
    // Widths 11, 6, 35, 3, 8 and 10 plus seven bars make 80. Code and unit are padded but never
    // cut, so a code longer than 11 characters pushes the row to the right.
    l << QLatin1Char('|') + padBob(i.Codigo, 11) + QLatin1Char('|') + esqBob(qtdeBob(i.Qtde), 6) + QLatin1Char('|') +
             esqBob(semAcentoBob(i.Descricao), 35) + QLatin1Char('|') + padBob(i.Unidade, 3) + QLatin1Char('|') +
             dirBob(i.PrecoVenda, 8) + QLatin1Char('|') + dirBob(i.Total, 10) + QLatin1Char('|');
    // A line given back at the till, stored with its sale as "X" (or "D",
    // except in a pre-order, whose every item carries "D"), is no discount of
    // the sale, whose total leaves it out.
    const bool devolvido = i.Tipo == u"X" || (i.Tipo == u"D" && D.TipoDocumento != u"D");
    if (!devolvido) descontos = Currency::deBruto(descontos.bruto() + i.DescontoLinha.bruto());
  }
  l << tracoBob(W);
  QString total;
  // The document's own discount wins, and the sum of the lines is used only when that one is not
  // above zero: with 0,00 in the header and lines of 1,50 and 2,00 the sheet shows 3,50.
  if (D.DescontoTotal > 0 || descontos > 0)
    total = QStringLiteral("Desconto: ") + numBob(D.DescontoTotal > 0 ? D.DescontoTotal : descontos) +
            QStringLiteral(" Total a  Pagar: ") + numBob(D.Total);
  else
    total = QStringLiteral("Total a Pagar: ") + numBob(D.Total);
  l << total.rightJustified(W);
  l << QStringLiteral("    Cliente     :") + semAcentoBob(D.Cliente) << QString();
  for (const EntradaBruta& e : D.Entradas)
    l << QStringLiteral("  Em ") + semAcentoBob(e.Forma) + QLatin1Char(' ') + D.Simbolo + QLatin1Char(':') +
             numBob(e.Previsto);
  l << QString() << tracoBob(W);
  vaziasBob(l, 5);
  return l;
}

// The unit price less the discount of each unit: a consigned sale's or a
// rental's line holds it for each unit, any other line for the whole line (10,00
// off 5 at 20,00 is 18,00 a unit).
static Currency unitarioBob(const ItemBruto& I) {
  // A quantity of zero or less also takes this way, which keeps the division below from running on
  // zero.
  if (DescontoDeCadaUnidade(I.Tipo) || I.Qtde <= 0) return Currency::deBruto(I.PrecoVenda.bruto() - I.VlDesconto.bruto());
  // 10,00 off 3 units at 20,00 is 3,3333 a unit, leaving 16,6667, which the sheet prints as 16,67.
  return Currency(double(I.PrecoVenda) - double(I.VlDesconto) / I.Qtde);
}

// The 135-column condensed sheet, always headed as a customer's return whatever D.Titulo holds.
// Its unit price comes from unitarioBob, with the discount taken off, while the other layouts
// print PrecoVenda as stored.
QStringList LinhasCartaComprimida(const DocumentoBruto& D) {
  constexpr int W = 135;
  // With no customer record an empty one stands in, so each label still prints, followed by
  // blanks.
  const ClienteBruto c = D.Cadastro.value_or(ClienteBruto{});
  auto corte = [](const QString& t) { return limpoBob(t).left(43); };
  QStringList l;
  l << kSiBob + QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
  for (const QString& t : {D.Empresa, D.Endereco1, D.Endereco2}) l << kSiBob + centroBob(semAcentoBob(t), W);
  l << QStringLiteral(" ") << kSiBob + centroBob(QStringLiteral("Devolucao do Cliente - ") + D.DataServidor, W);
  l << QStringLiteral(" ") << kSiBob + tracoBob(W);
  l << kSiBob + QStringLiteral("Numero     :") + D.Numero;
  l << kSiBob + QStringLiteral("Cliente    :") + corte(D.Cliente);
  l << kSiBob + QStringLiteral("Endereco   :") + corte(c.Endereco) + QLatin1Char(' ') + c.Numero;
  l << kSiBob + QStringLiteral("Complemeto :") + corte(c.Referencia);
  l << kSiBob + QStringLiteral("Bairro     :") + corte(c.Bairro);
  l << kSiBob + QStringLiteral("Cidade     :") + semAcentoBob(c.Cidade) + QStringLiteral("   UF.:") + c.Estado;
  l << kSiBob + QStringLiteral("Telefones  :") + c.FoneResidencial + QStringLiteral(" / ") + c.FoneComercial;
  l << kSiBob + QStringLiteral("Contato    :") + semAcentoBob(c.Apelido) + QStringLiteral("      Vendedor:") +
           D.Vendedor.trimmed();
  l << kSiBob + tracoBob(W);
  l << kSiBob +
           QStringLiteral("                  Descricao do Produto                  |  UND  |   IPI   | Referencia  | "
                          "Quantidade | Valor Unitario |   Valor Total  ");
  l << kSiBob + tracoBob(W);
  for (const ItemBruto& i : D.Itens)
    if (i.Tipo != u"R")
      l << esqBob(i.Descricao, 56) + QStringLiteral("|  ") + padBob(i.Unidade, 3) + QStringLiteral("  |   ") +
             padBob(qtdeBob(i.Ipi), 3) + QStringLiteral("   |") + padBob(i.Codigo, 13) + QLatin1Char('|') +
             dirBob(i.Qtde, 12, 3) + QLatin1Char('|') +
             dirBob(unitarioBob(i), 16) + QLatin1Char('|') +
             dirBob(i.Total, 16);
  l << tracoBob(W);
  // Only the document's discount is shown here; line discounts already sit in the unit prices.
  if (D.DescontoTotal > 0)
    l << QString(65, QLatin1Char(' ')) + QStringLiteral("  Desconto: ") + numBob(D.DescontoTotal) +
             QStringLiteral(" Total a  Pagar: ") + numBob(D.Total);
  else
    l << QString(75, QLatin1Char(' ')) + QStringLiteral("Total a Pagar: ") + numBob(D.Total);
  l << QString();
  for (const EntradaBruta& e : D.Entradas) {
    QString t = QStringLiteral("Pag Doc:") + e.Documento + QStringLiteral("  Venc:") + e.Vencimento +
                QStringLiteral("  ") + D.Simbolo + QLatin1Char(':') + numBob(e.Previsto) + QStringLiteral("  ") +
                e.Forma;
    // The payment date decides here, not the received amount as on the rolls; the paid part then
    // shows Real beside the expected amount.
    if (!e.Pagamento.isEmpty())
      t += QStringLiteral("  Pago:") + e.Pagamento + QStringLiteral("  ") + D.Simbolo + QLatin1Char(':') +
           numBob(e.Real);
    l << t;
  }
  l << QString() << tracoBob(W) << D.Observacao;
  vaziasBob(l, 7);
  return l;
}

// Writes the lines in order and stops at the first one refused. Returns true only if opening, each
// line and closing all succeed; on false, Erro holds the first message obtained and is never
// empty.
bool ImprimeBruto(TRAWPrinter& Impressora, const QStringList& Linhas, QString& Erro) {
  Erro.clear();
  bool ok = Impressora.BeginDoc();
  if (!ok) Erro = Impressora.UltimoErro();
  if (ok)
    for (const QString& l : Linhas)
      if (!Impressora.WriteLn(l)) {
        ok = false;
        if (Erro.isEmpty()) Erro = Impressora.UltimoErro();
        break;
      }
  // Called even when opening or a line failed, so the job is closed on each path. A failure here
  // alone also makes the result false, but it does not replace an earlier message.
  if (!Impressora.EndDoc()) {
    ok = false;
    if (Erro.isEmpty()) Erro = Impressora.UltimoErro();
  }
  // Covers a printer that reports failure without giving a text, so the caller has something to
  // show.
  if (!ok && Erro.isEmpty()) Erro = QStringLiteral("a impressão não foi concluída");
  return ok;
}

}  // namespace bobinamov
