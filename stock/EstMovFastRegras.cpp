/*
 * Describes printed forms as data: a template name plus numbered slots, each with a query and its
 * bound values. The Monta functions open no query; they choose tables, order and fallback queries
 * from the DocumentoFast and return a NotaFast for the caller to run. Small builders for the
 * counterpart, the logo and the entries are shared by the notes and the user forms, so a change in
 * one reaches several templates. The product listing needs two steps in order:
 * GravaListagemProdutos creates and fills a temporary table, then MontaListagemProdutos takes its
 * name and describes the queries that read it.
 */
#include "stock/EstMovFastRegras.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using fastmov::BancoSlot;
using fastmov::DocumentoFast;
using fastmov::SlotFast;

// Placeholder names must match the :empresa and :numero written in the queries that receive this
// key.
ParametrosSql chaveFast(const DocumentoFast& D) {
  return {{QStringLiteral("empresa"), D.Empresa}, {QStringLiteral("numero"), D.Numero}};
}

// An empty Alternativa means the slot has no second query.
SlotFast slotFast(int n, const QString& Sql, const ParametrosSql& P = {}, const QString& Alternativa = QString()) {
  SlotFast s;
  s.Slot = n;
  s.Sql = Sql;
  s.Parametros = P;
  s.Alternativa = Alternativa;
  return s;
}

// The logo of the document's company, else the global settings'.
SlotFast logoFast(int n, const DocumentoFast& D) {
  SlotFast s = slotFast(n, QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:empresa"),
                        {{QStringLiteral("empresa"), D.Empresa}},
                        QStringLiteral("select logomarca,empresa from configgeral"));
  // The two queries name the company differently: empresanomecompleto from empresa, plain empresa
  // from configgeral.
  s.PorLogo = true;
  return s;
}

// The item order: the screen's column when it is a plain column name, else the code.
QString ordemFast(const DocumentoFast& D) {
  // The name is pasted into the SQL, as an order column cannot be a bound value, so only ASCII
  // letters, digits and underscores pass. " descricao " becomes descricao, while "qtde desc" or
  // "estoque.codigo" falls back to codigo.
  const QString c = D.CampoOrdemItens.trimmed();
  bool ok = !c.isEmpty();
  // isLetterOrNumber also accepts accented letters, hence the separate limit of 128.
  for (const QChar x : c)
    if (!(x.isLetterOrNumber() && x.unicode() < 128) && x != u'_') ok = false;
  return ok ? c : QStringLiteral("codigo");
}

// The document's party of the name: its company's row, else the first entered
// (another shop's party may bear the name too); bound by parteFast.
QString daEmpresaFast(const QString& Sql) { return Sql + EmpresaPrimeiroSql(); }
// Parametro is the placeholder of the name, which differs per query (cliente, vendedor); empresa
// is bound for the part that EmpresaPrimeiroSql adds.
ParametrosSql parteFast(const QString& Parametro, const QString& Nome, const DocumentoFast& D) {
  return {{Parametro, Nome}, {QStringLiteral("empresa"), D.Empresa}};
}

// The counterpart: the supplier for the supplier-side types (its contact as
// apelido when ComContato), else the customer (the prospect when ComProspecto
// and no customer has the name).
// Each the party of the document's company, else the first entered of the name:
// another shop's party of that name has an address and documents of its own.
SlotFast contraparteFast(const DocumentoFast& D, bool ComContato, bool ComProspecto) {
  const ParametrosSql p = parteFast(QStringLiteral("cliente"), D.Cliente, D);
  // Supplier-side documents return here, so ComProspecto has no effect on them and their slot has
  // no alternative.
  if (fastmov::ContraparteFornecedor(D.TextoTipo))
    return slotFast(3,
                    daEmpresaFast(ComContato
                                      ? QStringLiteral("select *,contato as apelido from fornec where fantasia=:cliente")
                                      : QStringLiteral("select * from fornec where fantasia=:cliente")),
                    p);
  // With prospects, the document's company's own prospect of the name comes
  // before another shop's customer of it.
  const QString cliente = QStringLiteral("select * from cliente where fantasia=:cliente") +
                          (ComProspecto ? QStringLiteral(" and (coalesce(empresa,'')=:empresa or not exists (select 1 "
                                                         "from clipot where fantasia=:cliente and coalesce(empresa,'')="
                                                         ":empresa))")
                                        : QString());
  // Say shop A has a prospect Silva and only shop B has a customer Silva. For a document of A the
  // customer's row fails both halves of the condition, the first query is empty and the
  // alternative finds A's prospect. If A had no such prospect, B's customer would be taken. Both
  // queries share the same two parameters.
  return slotFast(3, daEmpresaFast(cliente), p,
                  ComProspecto ? daEmpresaFast(QStringLiteral("select * from clipot where fantasia=:cliente"))
                               : QString());
}

// A document's entries: its number or an instalment of it, never another
// document that merely begins with it.
const QString& entradasFast() {
  // Built once and returned by reference, which stays valid because the string is static. Each
  // slot that uses the text must bind numero.
  static const QString s = CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("numero"));
  return s;
}

// Form A's entries (by due date), company, seller and logo (slots 4 to 7).
QList<SlotFast> slotsFormaA(const DocumentoFast& D) {
  // The cliente condition keeps out entries that carry the same number in the same company but
  // belong to another party.
  return {slotFast(4, QStringLiteral("select * from recpag where Empresa=:empresa and ") + entradasFast() +
                          QStringLiteral(" and cliente=:cliente order by datavencimento"),
                   {{QStringLiteral("empresa"), D.Empresa}, {QStringLiteral("numero"), D.Numero},
                    {QStringLiteral("cliente"), D.Cliente}}),
          slotFast(5, QStringLiteral("select * from empresa where descricao=:empresa"),
                   {{QStringLiteral("empresa"), D.Empresa}}),
          slotFast(6, daEmpresaFast(QStringLiteral("select * from vendedor where nome=:vendedor")),
                   parteFast(QStringLiteral("vendedor"), D.Vendedor, D)),
          logoFast(7, D)};
}

}  // namespace

namespace fastmov {

// The comparison is exact, accents and capitals included. A type missing from this list is looked
// up among the customers.
bool ContraparteFornecedor(const QString& TextoTipo) {
  static const QStringList fornecedor{QStringLiteral("Compra"),         QStringLiteral("Pedido para Fornecedor"),
                                      QStringLiteral("Frete / Remessa"), QStringLiteral("Entrada Interna"),
                                      QStringLiteral("Transferência Entrada"),
                                      QStringLiteral("Devolução para Fornecedor")};
  return fornecedor.contains(TextoTipo);
}

// The texts must match to the letter; anything else gives nullopt, which leaves the caller to
// treat the choice as some other kind of form.
std::optional<EntradaFast> EntradaFastDoTexto(const QString& Texto) {
  if (Texto == u"Nota Simples A4 Produto x Serviço") return EntradaFast::NotaProdutoServico;
  if (Texto == u"Nota Simples fr3") return EntradaFast::NotaSimples;
  if (Texto == u"Nota A4 com total de caixas fr3") return EntradaFast::NotaCaixas;
  if (Texto == u"Orçamento fr3") return EntradaFast::OrcamentoFr3;
  if (Texto == u"Nota Simples A4 com Foto") return EntradaFast::NotaFoto;
  return std::nullopt;
}

NotaFast MontaNotaFast(EntradaFast Entrada, const DocumentoFast& D, const QStringList& Titulos) {
  NotaFast n;
  n.Titulos = Titulos;
  // Table names are joined into the SQL as text, since they cannot be bound like the company and
  // number, and so must be valid table names.
  const QString& cab = D.TabelaMovimento;
  const QString& det = D.TabelaDetalhe;
  const ParametrosSql chave = chaveFast(D);
  n.Slots << slotFast(1, QStringLiteral("select * from ") + cab + QStringLiteral(" where Empresa=:empresa and numero=:numero"),
                      chave);
  // The two layouts number their slots differently. Here slot 4 holds the entries and slot 5 the
  // logo; in the other layout slot 5 is the company, 6 the seller and 7 the logo. Moving a
  // template from one to the other means changing the slots it reads.
  const bool formaB = Entrada == EntradaFast::NotaSimples || Entrada == EntradaFast::NotaCaixas;
  if (formaB) {
    n.Modelo = Entrada == EntradaFast::NotaSimples ? QStringLiteral("movimentonotasimplesa404062020.fr3")
                                                   : QStringLiteral("movimentoa4caixa09062020.fr3");
    // The items exactly as the screen lists them.
    n.Slots << slotFast(2, D.SqlItens);
    n.Slots << contraparteFast(D, true, true);
    // Same entries as in form A, but with no order by, so their sequence is left to the database.
    n.Slots << slotFast(4, QStringLiteral("select * from recpag where Empresa=:empresa and ") + entradasFast() +
                               QStringLiteral(" and cliente=:cliente"),
                        {{QStringLiteral("empresa"), D.Empresa}, {QStringLiteral("numero"), D.Numero},
                         {QStringLiteral("cliente"), D.Cliente}});
    n.Slots << logoFast(5, D);
    return n;
  }
  // The inner join leaves out items whose code has no product in the item's company. numero and
  // tipo are unqualified, so they must not exist in estoque as well, or the database rejects them
  // as ambiguous.
  const QString juncao = QStringLiteral(" inner join estoque on estoque.codigo=") + det +
                         QStringLiteral(".codigo and estoque.empresa=") + det + QStringLiteral(".empresa where ") + det +
                         QStringLiteral(".Empresa=:empresa and numero=:numero and tipo<>'R'");
  switch (Entrada) {
    case EntradaFast::NotaProdutoServico:
      n.Modelo = QStringLiteral("notaprodserva4_4.fr3");
      // Sorting by tipoproduto first keeps the rows of one kind together, with the product's
      // description ordering them inside it.
      n.Slots << slotFast(2, QStringLiteral("select * from ") + det + juncao +
                                 QStringLiteral(" order by tipoproduto, estoque.descricao"),
                          chave);
      n.Slots << contraparteFast(D, true, false);
      break;
    case EntradaFast::NotaFoto:
      n.Modelo = QStringLiteral("notafotoitema4-17012017.fr3");
      // Only the photo is taken from estoque, so other columns are the item's own. The order
      // column needs the table prefix because codigo exists in both tables.
      n.Slots << slotFast(2, QStringLiteral("select estoque.fotoproduto, ") + det + QStringLiteral(".* from ") + det +
                                 juncao + QStringLiteral(" order by ") + det + u'.' + ordemFast(D),
                          chave);
      n.Slots << contraparteFast(D, false, false);
      break;
    // OrcamentoFr3 arrives here, having no case of its own. There is no join, so items without a
    // registered product are listed too, and the order column needs no prefix.
    default:
      n.Modelo = QStringLiteral("movimentoa4.fr3");
      n.Slots << slotFast(2, QStringLiteral("select * from ") + det +
                                 QStringLiteral(" where Empresa=:empresa and numero=:numero and tipo<>'R' order by ") +
                                 ordemFast(D),
                          chave);
      n.Slots << contraparteFast(D, false, false);
      break;
  }
  // Adds slots 4 to 7 after the three above; the form B branch has already returned.
  n.Slots << slotsFormaA(D);
  return n;
}

// nullopt covers both a failed query and an unknown title. A title that exists with a blank form
// name gives an empty string instead, so the caller must tell the two apart. With repeated titles
// the lowest recno wins.
std::optional<QString> FormularioUsuario(TZConnection* Rede, const QString& Titulo) {
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select nomeformulario from impressaotipo where tituloformulario=:t "
                                             "order by recno limit 1"),
                              {{QStringLiteral("t"), Titulo}}) ||
      q.IsEmpty())
    return std::nullopt;
  return q.Fields(0)->AsString();
}

NotaFast MontaFormularioUsuario(const QString& Modelo, const DocumentoFast& D, const QStringList& Titulos) {
  NotaFast n;
  n.Modelo = Modelo;
  n.Titulos = Titulos;
  const QString& cab = D.TabelaMovimento;
  const QString& det = D.TabelaDetalhe;
  const ParametrosSql chave = chaveFast(D);
  // The header with its seller: the one of the document's company, else the
  // first entered of the name (a join on the name alone repeats the header for
  // every shop's seller of it, another's first).
  n.Slots << slotFast(1,
                      QStringLiteral("select * from ") + cab +
                          QStringLiteral(" left join vendedor on vendedor.recno=(select v.recno from vendedor v where "
                                         "v.nome=") +
                          cab + QStringLiteral(".vendedor") +
                          EmpresaPrimeiroSql(QStringLiteral("v.empresa"), cab + QStringLiteral(".empresa")) +
                          QStringLiteral(") where ") + cab + QStringLiteral(".Empresa=:empresa and numero=:numero"),
                      chave);
  // As in the photo note, the join drops items without a product and the order column carries the
  // item table's name. Here select * brings the columns of both tables.
  n.Slots << slotFast(2, QStringLiteral("select * from ") + det + QStringLiteral(" inner join estoque on estoque.codigo=") +
                             det + QStringLiteral(".codigo and estoque.empresa=") + det + QStringLiteral(".empresa where ") +
                             det + QStringLiteral(".Empresa=:empresa and numero=:numero and tipo<>'R' order by ") + det +
                             u'.' + ordemFast(D),
                      chave);
  // Contact and prospect are both switched on, as for the form B notes, though the slots that
  // follow are those of form A.
  n.Slots << contraparteFast(D, true, true);
  n.Slots << slotsFormaA(D);
  // One row with no condition and no order: it does not depend on the document, and which product
  // comes is up to the database.
  n.Slots << slotFast(8, QStringLiteral("select codigo,descricao,recno,id_est,peso,Localizacao from estoque limit 0,1"));
  return n;
}

// With the prefix "Alfa" the list starts with "Alfa contrato" and "Alfa instalação". A blank
// prefix gives an empty list, so no entry can match it.
QStringList EntradasContrato(const QString& Prefixo) {
  if (Prefixo.trimmed().isEmpty()) return {};
  QStringList r;
  // The literals hold accented letters in UTF-8, so they are decoded as such; reading them as
  // Latin-1 would garble "instalação" and break the comparison with the chosen entry.
  for (const char* s : {" contrato", " instalação", " desenvolvimento", " responsabilidade fiscal"})
    r << Prefixo + QString::fromUtf8(s);
  return r;
}

// An empty result means the entry is not of this family. The prefix may stand anywhere in the
// entry, but capitals must agree.
QString ModeloContratoFirma(const QString& Prefixo, const QString& Entrada) {
  if (Prefixo.trimmed().isEmpty() || !Entrada.contains(Prefixo)) return QString();
  // The four entries and the family's general entry run templates named after them.
  const QString nome = EntradasContrato(Prefixo).contains(Entrada) ? Entrada : Prefixo;
  // With the prefix "Alfa", "Alfa responsabilidade fiscal" gives alfa_responsabilidade_fiscal.fr3
  // and "Alfa geral" gives alfa.fr3. Accents stay, so the file of "Alfa instalação" is
  // alfa_instalação.fr3.
  return nome.toLower().replace(u' ', u'_') + QStringLiteral(".fr3");
}

NotaFast MontaContratoFirma(const QString& Modelo, const DocumentoFast& D, const QString& TabelaMaquina,
                            const QString& ValorContrato, const QString& ValorImplantacao) {
  NotaFast n;
  n.Modelo = Modelo;
  n.Slots << slotFast(1, QStringLiteral("select * from ") + D.TabelaMovimento +
                             QStringLiteral(" where numero=:numero and empresa=:empresa"),
                      chaveFast(D));
  // SqlItens, like SqlFinanceiro below, is passed without parameters, so its text must already
  // hold its values.
  n.Slots << slotFast(2, D.SqlItens);
  n.Slots << slotFast(3, daEmpresaFast(QStringLiteral("select * from cliente where fantasia=:cliente")),
                      parteFast(QStringLiteral("cliente"), D.Cliente, D));
  SlotFast maquina = slotFast(4, QStringLiteral("select impressorabarra from ") + TabelaMaquina);
  // The machine's table is read from the local database, unlike the other slots here, which keep
  // the default.
  maquina.Banco = BancoSlot::Local;
  n.Slots << maquina;
  n.Slots << slotFast(5, D.SqlFinanceiro);
  // Filtered by the customer's name alone, with no company, unlike the customer in slot 3.
  n.Slots << slotFast(6, QStringLiteral("select * from clicont where cliente=:cliente"),
                      {{QStringLiteral("cliente"), D.Cliente}});
  // A select without a table yields exactly one row, which lets the template read the two amounts
  // like fields. They are strings and print as they were given.
  n.Slots << slotFast(7, QStringLiteral("select :valor as valor, :implantacao as valorimplantacao"),
                      {{QStringLiteral("valor"), ValorContrato}, {QStringLiteral("implantacao"), ValorImplantacao}});
  return n;
}

// Returns the name of the table, which is created even when no document has items; the caller
// passes it on to MontaListagemProdutos.
QString GravaListagemProdutos(TZConnection* Rede, TZConnection* Tmp, const QString& IdVendedor,
                              const QList<LinhaListagem>& Documentos, int* Linhas) {
  const QString t = NomeTabelaTemporaria(Rede, IdVendedor);
  // A table of this name may remain from an earlier listing, and the create below would then fail.
  ExecutaSql(QStringLiteral("drop table if exists ") + t, Tmp, false);
  // recno grows with each insert and so records the order of writing, which the listing uses to
  // sort within a date. cliente and descricao are cut to these widths further down; widening a
  // column means changing the cut too.
  ExecutaSqlLancamento(QStringLiteral("create table ") + t +
                           QStringLiteral(" (recno int not null auto_increment primary key,empresa varchar(15),numero "
                                          "varchar(20),data date,cliente varchar(60),codigo varchar(20),descricao "
                                          "varchar(80),observacao blob,qtde double(16,4),index NewIndex "
                                          "(numero,empresa))"),
                       {}, Tmp);
  // The items of the documents read in blocks of 500 documents, written in
  // blocks in the documents' order.
  QHash<QString, QList<QVariantList>> itens;
  // The zero character keeps pairs apart: without it company "AB" with number "1" and company "A"
  // with number "B1" would share the key "AB1".
  const auto chave = [](const QString& e, const QString& n) -> QString { return e + QChar(0) + n; };
  // 1200 documents are read in three queries of 500, 500 and 200, which bounds the number of bound
  // values in each.
  for (qsizetype i = 0; i < Documentos.size(); i += 500) {
    ParametrosSql p;
    QList<QVariantList> pares;
    for (qsizetype k = i; k < std::min(i + 500, Documentos.size()); ++k)
      pares << QVariantList{Documentos[k].Empresa, Documentos[k].Numero};
    const QString lista = ParametrosLinhas(pares, p);
    TZQuery q(Rede);
    // A failed read skips only its own block; those documents then count as having no items and
    // the rest are still listed.
    if (!AbreConsultaParametros(&q, Rede,
                                QStringLiteral("select empresa,numero,codigo,descricao,qtde from osdet where "
                                               "(empresa,numero) in (") +
                                    lista + QStringLiteral(") order by recno"),
                                p))
      continue;
    // Rows arrive by recno and are appended, so each document keeps its items in the order they
    // were entered.
    for (q.First(); !q.Eof(); q.Next())
      itens[chave(q.Fields(0)->AsString(), q.Fields(1)->AsString())]
          << QVariantList{q.Fields(2)->AsString(), q.Fields(3)->AsString().left(80), q.Fields(4)->AsFloat()};
  }
  QList<QVariantList> linhas;
  QSet<QString> feitos;
  for (const LinhaListagem& d : Documentos) {
    const QString k = chave(d.Empresa, d.Numero);
    // A document listed twice is written once, with the date, customer and note of its first
    // appearance. Without this its items would be repeated in full.
    if (feitos.contains(k)) continue;
    feitos.insert(k);
    // A document without items yields an empty list and no line. i holds code, description and
    // quantity; the note goes between the last two to follow the insert's columns. An invalid date
    // is stored as null.
    for (const QVariantList& i : itens.value(k))
      linhas << QVariantList{d.Empresa, d.Numero, d.Data.isValid() ? QVariant(d.Data) : QVariant(),
                             d.Cliente.left(60), i[0], i[1], d.Observacao, i[2]};
  }
  // These blocks count item lines, not documents, so one document may be split over two inserts.
  // With no lines the loop does not run and the table stays empty.
  for (qsizetype i = 0; i < linhas.size(); i += 500) {
    ParametrosSql p;
    const QString valores = ParametrosLinhas(linhas.mid(i, 500), p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + t +
                             QStringLiteral(" (empresa,numero,data,cliente,codigo,descricao,observacao,qtde) values ") +
                             valores,
                         p, Tmp);
  }
  const int n = int(linhas.size());
  // The count is optional for the caller and is that of the lines prepared, taken without asking
  // the database.
  if (Linhas) *Linhas = n;
  return t;
}

NotaFast MontaListagemProdutos(const QString& Tabela, const QString& EmpresaPrimeira, const QStringList& Titulos) {
  NotaFast n;
  n.Modelo = QStringLiteral("listagemprodmov-01062017.fr3");
  n.Titulos = Titulos;
  n.Minimiza = false;
  // Within one date recno keeps the lines of a document together and the documents in the order
  // they were given.
  SlotFast l = slotFast(1, QStringLiteral("select * from ") + Tabela + QStringLiteral(" order by data,recno"));
  // The table was created through the temporary connection, so this slot must be read there.
  l.Banco = BancoSlot::Tmp;
  n.Slots << l;
  // Only one company heads the listing, even if its lines come from several. The alternative
  // renames the configgeral columns to those of the first query, so the template finds the same
  // names either way.
  SlotFast e = slotFast(2,
                        QStringLiteral("select empresanomecompleto,logomarca,vendadados,vendamensagem from empresa "
                                       "where descricao=:empresa"),
                        {{QStringLiteral("empresa"), EmpresaPrimeira}},
                        QStringLiteral("select logomarca,(empresa)empresanomecompleto,(enderecoempresa2)vendadados,"
                                       "(enderecoempresa1)vendamensagem,empresa from configgeral"));
  e.PorLogo = true;
  n.Slots << e;
  return n;
}

QString MensagemSemDados(const QString& Apelido) {
  return Apelido + QStringLiteral(" não existem dados para serem impressos !!!");
}

}  // namespace fastmov
