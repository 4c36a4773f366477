/*
 * Turns a document's financial entries into what gets printed: duplicate rows, the totals of a
 * full invoice, contract words and promissory notes. Two paths run here. For invoices,
 * EntradasFatura copies the open dataset into plain entries, which MontaDuplicata writes to a
 * workstation table and CalculaFaturaCompleta reduces to one set of values. For notes,
 * NotasPromissorias queries the entries itself, GravaNotasPromissorias stores the result in a work
 * table, and LiberaTabela drops that table once it is no longer read. Customers are found by name
 * and company through the clienteFat and parteFat pair.
 */
#include "stock/EstMovFaturaRegras.h"

#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvSysUtils.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstMovRegras.h"

namespace {

// A column the dataset lacks reads as empty text, so one reader serves statements that select
// different columns.
QString textoFat(TDataSet& d, const char* n) {
  const TField* f = d.FindField(QLatin1String(n));
  return f ? f->AsString() : QString();
}

// Both a missing column and a null give an invalid QDate, which callers test with isValid and
// diaFat turns back into a null.
QDate dataFat(TDataSet& d, const char* n) {
  const TField* f = d.FindField(QLatin1String(n));
  return f && !f->IsNull() ? DateToQDate(f->AsDateTime()) : QDate();
}

// An invalid date is bound as a null value, so the date column stays empty instead of receiving a
// made-up day.
QVariant diaFat(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The customer an entry names: the one of the entry's company, else the first
// entered of the name (another shop's customer may bear it too); bound by
// parteFat.
QString clienteFat(const QString& Colunas) {
  // The :f placeholder gets its value only from parteFat, so the two are used together. Colunas
  // goes into the SQL as text and must stay a literal of the code, never typed input.
  return QStringLiteral("select ") + Colunas + QStringLiteral(" from cliente where fantasia=:f") + EmpresaPrimeiroSql();
}
ParametrosSql parteFat(const QString& Cliente, const QString& Empresa) {
  return {{QStringLiteral("f"), Cliente}, {QStringLiteral("empresa"), Empresa}};
}

}  // namespace

namespace faturamov {

// Walks the caller's own dataset, so its cursor moves and ends on the first row, not where it
// stood before. A closed dataset gives an empty list.
QList<EntradaFatura> EntradasFatura(TDataSet& RecPag) {
  QList<EntradaFatura> r;
  if (!RecPag.Active()) return r;
  for (RecPag.First(); !RecPag.Eof(); RecPag.Next()) {
    // The freight payable is owed by the shop to the carrier: no duplicate.
    if (EntradaDeFrete(textoFat(RecPag, "documento"))) continue;
    EntradaFatura e;
    e.Cliente = textoFat(RecPag, "cliente");
    e.Empresa = textoFat(RecPag, "empresa");
    e.Documento = textoFat(RecPag, "documento");
    e.FormaPagamento = textoFat(RecPag, "formapagamento");
    e.Emissao = dataFat(RecPag, "datadocumento");
    e.Vencimento = dataFat(RecPag, "datavencimento");
    // The three numeric columns are optional: without one, the entry keeps the default of that
    // field.
    if (const TField* f = RecPag.FindField(QStringLiteral("valororiginal"))) e.Original = Currency(f->AsFloat());
    if (const TField* f = RecPag.FindField(QStringLiteral("valorprevisto"))) e.Previsto = Currency(f->AsFloat());
    if (const TField* f = RecPag.FindField(QStringLiteral("recno"))) e.Recno = f->AsLargeInt();
    r << e;
  }
  RecPag.First();
  return r;
}

// The cut is at the first "-F": "1234-F2" gives "1234", and "1234" comes back whole.
QString FaturaDoDocumento(const QString& Documento) {
  const qsizetype p = Documento.indexOf(QLatin1String("-F"));
  return p < 0 ? Documento : Documento.left(p);
}

QString RecusaSemEntradas(const QString& Apelido) {
  return Apelido + QStringLiteral(", Não existe Pagamentos Associados Impossível Imprimir Fatura.");
}

// Customers are read from the session's shared connection, while the table is emptied and filled
// on Local. The old rows go before anything else, so a call with no entries still leaves the table
// empty and returns 0.
int MontaDuplicata(const SessaoMovimento& S, TZConnection* Local, const QList<EntradaFatura>& Entradas) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("impdup"));
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, Local);
  QList<QVariantList> linhas;
  for (const EntradaFatura& e : Entradas) {
    TZQuery c(S.Rede());
    AbreConsultaParametros(&c, S.Rede(), clienteFat(QStringLiteral("*")), parteFat(e.Cliente, e.Empresa));
    QVariantList l;
    // An unknown customer must still fill the nine customer columns: the name from the entry plus
    // eight blanks. Fewer would shift the dates and amounts into the wrong columns.
    if (c.IsEmpty()) {
      l << e.Cliente;
      for (int i = 0; i < 8; ++i) l << QString();
    } else {
      const auto v = [&c](const char* n) { return textoFat(c, n); };
      l << v("nome") << v("inscricaoestadual") << PrimeiroPreenchido(v("cgc"), v("cpf"));
      // The billing address is taken or left as a block, decided by its street alone. With
      // enderecocob filled, a blank bairrocob prints blank and isn't completed from the main
      // address.
      if (!v("enderecocob").trimmed().isEmpty())
        l << v("enderecocob") << v("bairrocob") << v("cepcob") << v("cidadecob") << v("ufcob");
      else
        l << QString(v("logradouro") + u' ' + v("endereco") + u' ' + v("numero")).trimmed() << v("bairro") << v("cep")
          << v("cidade") << v("uf");
      l << PrimeiroPreenchido(v("fonecomercial"), v("foneresidencial"));
    }
    // The amount in words is that of the amount the duplicate prints.
    l << diaFat(e.Emissao) << double(e.Original) << double(e.Original) << e.Documento << diaFat(e.Vencimento)
      << ValorPorExtenso(double(e.Original)).toUpper() << FaturaDoDocumento(e.Documento);
    // Each row holds sixteen values, nine of the customer and seven of the entry, in the order of
    // the insert's column list below. A new column has to be added in both branches above and in
    // that list.
    linhas << l;
  }
  // Without rows the insert would end at "values", which is not a valid statement.
  if (linhas.isEmpty()) return 0;
  ParametrosSql p;
  // ParametrosLinhas gives the text of the value groups and fills p with what they bind, so it has
  // to run before the statement is executed.
  const QString valores = ParametrosLinhas(linhas, p);
  ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                           QStringLiteral(" (cliente,inscricaoestadual,cpfcgc,endereco,bairro,cep,municipio,uf,fonefax,"
                                          "emissao,valorfatura,valorduplicata,duplicata,vencimentofatura,extenso,"
                                          "fatura) values ") +
                           valores,
                       p, Local);
  return int(linhas.size());
}

// The loop overwrites the amount, due date and numbers on each pass, so the last entry decides
// them, while Extenso gains one text per entry. With no entries those stay at their defaults, but
// the withholdings and the net amount are still worked out from Total. An entry beyond the end of
// Taxas falls back to its expected amount without a fee.
ValoresFaturaCompleta CalculaFaturaCompleta(const QList<EntradaFatura>& Entradas, const QList<double>& Taxas,
                                            TipoMovimento Tipo, Currency Total, double IcmsFrete,
                                            double PercentualCsll, double PercentualPis, double PercentualCofins) {
  ValoresFaturaCompleta v;
  const bool servico = Tipo == TipoMovimento::OrdemServico;
  for (qsizetype i = 0; i < Entradas.size(); ++i) {
    const EntradaFatura& e = Entradas[i];
    // The grossed-up amount at the cent once, as the receipt gives it: 4,02 at
    // 20 % is 5,025 (in double just below the half), 5,03.
    v.ValorFatura = DinheiroDoCalculo(i < Taxas.size() ? Taxas[i] : double(e.Previsto));
    v.Vencimento = e.Vencimento;
    v.Extenso << ValorPorExtenso(double(e.Previsto)).toUpper();
    const bool f = e.Documento.contains(QLatin1String("-F"));
    if (!servico) {
      v.NumeroFatura = e.Documento;
      v.Fatura = FaturaDoDocumento(e.Documento);
    } else {
      // A service order's document carries three leading characters that aren't printed.
      // "OS-12345678-F1" gives the number "12345678-F1" and, because it holds "-F", the invoice
      // "12345678". Without "-F" the invoice is the whole document, prefix included.
      v.NumeroFatura = e.Documento.mid(3, 17);
      v.Fatura = f ? e.Documento.mid(3, 8) : e.Documento;
    }
  }
  v.Imposto = Currency(IcmsFrete);
  // Percentages come as typed, so 3 means the factor 0,03: of 1000 it is 30. Each one is taken
  // from the full Total, not from what the previous withholding left.
  const auto parte = [Total](double p) { return DinheiroVezes(Total, p / 100); };
  v.Csll = parte(PercentualCsll);
  v.Pis = parte(PercentualPis);
  v.Cofins = parte(PercentualCofins);
  // The tax at the cent once: 1,0049 is 1,00, where a bias added first gave 1,01.
  v.Liquido = Total - DinheiroDoCalculo(IcmsFrete) - v.Csll - v.Pis - v.Cofins;
  return v;
}

// With no customer found the number is empty and the answer is "CPF".
QString PalavraDocumentoContrato(TZConnection* Rede, const QString& Cliente, const QString& Empresa) {
  TZQuery c(Rede);
  AbreConsultaParametros(&c, Rede, clienteFat(QStringLiteral("cgc")), parteFat(Cliente, Empresa));
  const QString cgc = c.IsEmpty() ? QString() : c.Fields(0)->AsString();
  // Only digits count: a number field holding just its mask of dots and dashes is treated as
  // blank.
  return SoNumeros(cgc, 30).trimmed().isEmpty() ? QStringLiteral("CPF") : QStringLiteral("CGC");
}

// A customer without a contract row gets zero in words, not an empty text. The braces fill
// Contrato first and Implantacao second, so the two calls can't be swapped.
ValoresContrato ValoresContratoFirma(TZConnection* Rede, const QString& Cliente, double Total) {
  TZQuery c(Rede);
  AbreConsultaParametros(&c, Rede, QStringLiteral("select valor from clicont where cliente=:c order by recno limit 1"),
                         {{QStringLiteral("c"), Cliente}});
  const double valor = c.IsEmpty() ? 0 : ArredondaValor(c.Fields(0)->AsFloat(), 4);
  return {ValorPorExtenso(valor), ValorPorExtenso(Total)};
}

QString MesPorExtenso(int Mes) {
  static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  // The table starts at zero, so month 3 reads nomes[2], "Março". The range test comes first
  // because an invalid date reports month 0.
  return Mes >= 1 && Mes <= 12 ? QString::fromUtf8(nomes[Mes - 1]) : QString();
}

// Finds the creditor once, then builds a note per entry, looking up each debtor on the way. An
// empty Empresa takes the creditor from the global settings and leaves the entries unrestricted by
// company.
QList<NotaPromissoria> NotasPromissorias(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  // The creditor: the company's row, else the global settings.
  QString nome, cnpj, endereco;
  TZQuery c(Rede);
  if (!Empresa.isEmpty()) {
    AbreConsultaParametros(&c, Rede,
                           QStringLiteral("select razaosocial,cnpj,endereco from empresa where descricao=:e limit 1"),
                           {{QStringLiteral("e"), Empresa}});
  } else {
    AbreConsulta(&c, Rede, QStringLiteral("select razaosocial,cnpjempresa,endereco from configgeral limit 1"));
  }
  // Read by position because the tax number's column is named differently in the two statements;
  // both must keep the order name, tax number, address. If neither gives a row, the creditor's
  // fields stay blank.
  if (!c.IsEmpty()) {
    nome = c.Fields(0)->AsString();
    cnpj = c.Fields(1)->AsString();
    endereco = c.Fields(2)->AsString();
  }
  // The document's freight payable ("-FR") is owed by the shop to the carrier:
  // no note of the customer's.
  ParametrosSql p{{QStringLiteral("numero_doc"), Numero},
                  {QStringLiteral("frete_doc"), FreteDoDocumento(Numero)}};
  QString sql =
      QStringLiteral("select documento,valorprevisto,cliente,datadocumento,datavencimento,empresa from recpag where ") +
      CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("numero_doc")) +
      QStringLiteral(" and documento<>:frete_doc");
  if (!Empresa.isEmpty()) {
    sql += QStringLiteral(" and empresa=:empresa");
    p.append({QStringLiteral("empresa"), Empresa});
  }
  // A query of its own, since its cursor has to stay put while the customer lookups run inside the
  // loop.
  TZQuery e(Rede);
  AbreConsultaParametros(&e, Rede, sql + QStringLiteral(" order by recno"), p);
  QList<NotaPromissoria> r;
  for (e.First(); !e.Eof(); e.Next()) {
    NotaPromissoria n;
    n.Documento = textoFat(e, "documento");
    n.Cliente = textoFat(e, "cliente");
    n.Valor = Currency(e.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
    n.DataDocumento = dataFat(e, "datadocumento");
    n.Vencimento = dataFat(e, "datavencimento");
    // A note without a due date has no day, month nor year.
    if (n.Vencimento.isValid()) {
      n.Dia = n.Vencimento.toString(QStringLiteral("dd"));
      n.Mes = MesPorExtenso(n.Vencimento.month());
      n.Ano = n.Vencimento.toString(QStringLiteral("yyyy"));
    }
    n.Extenso = ValorPorExtenso(double(n.Valor));
    // The debtor is looked up under the entry's own company, which matters when Empresa is empty
    // and the entries belong to several. If no customer matches, the note is kept with its debtor
    // fields blank.
    TZQuery d(Rede);
    AbreConsultaParametros(&d, Rede, clienteFat(QStringLiteral("fantasia,cgc,cpf,endereco")),
                           parteFat(n.Cliente, textoFat(e, "empresa")));
    if (!d.IsEmpty()) {
      n.EmitenteNome = textoFat(d, "fantasia");
      n.EmitenteCpf = PrimeiroPreenchido(textoFat(d, "cgc"), textoFat(d, "cpf"));
      n.EmitenteEndereco = textoFat(d, "endereco");
    }
    n.EmpresaNome = nome;
    n.EmpresaCpf = cnpj;
    n.EmpresaEndereco = endereco;
    r << n;
  }
  return r;
}

// The table is created even for an empty list, so the name returned always stands for a table that
// can be opened and later dropped. Its recno numbers the rows as they are inserted, which keeps
// the order of Notas.
QString GravaNotasPromissorias(TZConnection* Rede, const QString& IdVendedor, const QList<NotaPromissoria>& Notas) {
  const QString t = NomeTabelaTemporaria(Rede, IdVendedor);
  ExecutaSqlLancamento(
      QStringLiteral("create table ") + t +
          QStringLiteral(" (recno int not null auto_increment primary key,documento varchar(20),valorreal "
                         "double(16,4),cliente varchar(80),datadocumento date,diavencimento varchar(2),mesvencimento "
                         "varchar(30),anovencimento varchar(4),valorextenso varchar(150),datadevencimento date,"
                         "emitentenome varchar(80),emitentecpf varchar(20),emitenteendereco varchar(150),empresanome "
                         "varchar(80),empresacpf varchar(20),empresaendereco varchar(150))"),
      {}, Rede);
  QList<QVariantList> linhas;
  // Fifteen values per note, in the order of the insert's column list. The words are cut to 150
  // characters, the width of valorextenso, as a long amount could exceed it.
  for (const NotaPromissoria& n : Notas)
    linhas << QVariantList{n.Documento,    double(n.Valor), n.Cliente,         diaFat(n.DataDocumento),
                           n.Dia,          n.Mes,           n.Ano,             n.Extenso.left(150),
                           diaFat(n.Vencimento), n.EmitenteNome, n.EmitenteCpf, n.EmitenteEndereco,
                           n.EmpresaNome,  n.EmpresaCpf,    n.EmpresaEndereco};
  if (!linhas.isEmpty()) {
    ParametrosSql p;
    const QString valores = ParametrosLinhas(linhas, p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + t +
                             QStringLiteral(" (documento,valorreal,cliente,datadocumento,diavencimento,mesvencimento,"
                                            "anovencimento,valorextenso,datadevencimento,emitentenome,emitentecpf,"
                                            "emitenteendereco,empresanome,empresacpf,empresaendereco) values ") +
                             valores,
                         p, Rede);
  }
  return t;
}

// An empty name does nothing, and "if exists" lets a repeated call pass. The name is joined into
// the SQL as it stands, so give it the one GravaNotasPromissorias returned.
void LiberaTabela(TZConnection* Conexao, const QString& Tabela) {
  if (!Tabela.isEmpty()) ExecutaSql(QStringLiteral("drop table if exists ") + Tabela, Conexao, false);
}

}  // namespace faturamov
