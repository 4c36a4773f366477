/*
 * Lists the receivables under collection, lets the user mark debts of one customer, and replaces
 * the marked debts by a plan of instalments. Filtra stores the accepted filter, the server's date
 * and the record numbers listed; the reordering, the grid's calculated columns and the reading of
 * marked debts work from that state. Marks live both in memory and in a work table of the
 * workstation, and an instalment plan passes through another work table that the grid edits and
 * LePlano reads back. EfetivaRenegociacao posts the result after comparing the locked debts with
 * the values read earlier. The occurrence functions stand apart from the class: they add, conclude
 * and delete contacts, with one pending occurrence per customer as their rule.
 */
#include "finance/CobraDb.h"

#include <algorithm>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/CprRecibo.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"

namespace {

// An empty text becomes an invalid QVariant, so that a login without a seller id is passed as no
// value rather than as an empty text.
QVariant textoOuNuloCobra(const QString& Texto) { return Texto.isEmpty() ? QVariant() : QVariant(Texto); }

// The first value of a select with bound values (empty when no row).
QVariant valorCobra(TZConnection* Conexao, const QString& Sql, const ParametrosSql& P) {
  TZQuery q(Conexao);
  // A failed opening and a result without rows both come back as an invalid QVariant. Callers
  // therefore test isValid() to learn whether a row was found.
  if (!AbreConsultaParametros(&q, Conexao, Sql, P) || q.IsEmpty()) return {};
  return q.Fields(0)->Value();
}

// The columns an occurrence row is copied with, live and archived alike.
const char* const kCamposOcorreu =
    "recno,empresa,cliente,id_cliente,ocorrencia,id_ocorrencia,operador,id_vendedor,documento,datahoracontato,"
    "contato,observacao,datahoraretornar,datahoraconcluido,marca,tipo";

}  // namespace

// RecPag, Ocorreu, Torpedo and Atendcli read the shared connection (Rede). Parcela is on Tmp, the
// connection where GravaPlano and AlternaMarca write their work tables, and must stay there to see
// those rows.
TCobraArq::TCobraArq(const SessaoFinanceiro& Sessao)
    : RecPag(std::make_unique<TZQuery>(Sessao.Rede)),
      Ocorreu(std::make_unique<TZQuery>(Sessao.Rede)),
      Torpedo(std::make_unique<TZQuery>(Sessao.Rede)),
      Atendcli(std::make_unique<TZQuery>(Sessao.Rede)),
      Parcela(std::make_unique<TZQuery>(Sessao.Tmp)),
      sessao_(Sessao) {
  // The plan is made by the panel's "Siga"; the grid only edits its rows.
  Parcela->BeforeInsert = [](TDataSet*) { Abort(); };
  // Calculated fields are not read from the server: calculaCampos fills them for the record the
  // dataset is on. They are declared here, before Filtra opens the list for the first time.
  RecPag->AddField(QStringLiteral("diasatraso"), ftInteger, 0, fkCalculated);
  RecPag->AddField(QStringLiteral("corrigido"), ftFloat, 0, fkCalculated);
  // The handler captures this, so the object must stay at the same address for as long as RecPag
  // can call it.
  RecPag->OnCalcFields = [this](TDataSet*) { calculaCampos(); };
}

// Works on RecPag's current record through the same getters the panel uses. It runs once per
// record calculated, which is why the date comes from hoje_ and the rates from the taxas_ cache
// instead of a query each time.
void TCobraArq::calculaCampos() {
  RecPag->FieldByName(QStringLiteral("diasatraso"))->SetAsInteger(DiasAtual());
  RecPag->FieldByName(QStringLiteral("corrigido"))->SetAsFloat(static_cast<double>(CorrigidoAtual()));
}

TCobraArq::~TCobraArq() = default;

// The date of the server's clock, so that workstations with different clocks count the same days
// late. Each call asks the server again; code that runs per row uses hoje_ instead.
QDate TCobraArq::Hoje() const {
  return DateTimeToQDateTime(AgoraServidor(sessao_.Rede).Data).date();
}

FiltroCobranca TCobraArq::Filtra(const ValoresFiltroCobranca& V) {
  const QDate hoje = Hoje();
  // Set before RecPag is opened, because the days late and the corrected value of its rows are
  // counted up to this date.
  hoje_ = hoje;
  FiltroCobranca f = MontaFiltroCobranca(V, hoje, sessao_.Apelido());
  // A refused filter leaves here before Filtro, Totais and the open list are touched, so the panel
  // keeps showing the last accepted one.
  if (f.Recusado()) return f;
  Filtro = f;
  // The age bands' parameters go into a copy used by the totals alone. The list is opened with
  // f.Parametros, and the later statements reuse Filtro.Parametros, both without the bands.
  ParametrosSql p = f.Parametros;
  ParametrosFaixas(p, hoje);
  TZQuery t(sessao_.Rede);
  // Emptied first, so that a totals query that fails or brings no row does not leave the former
  // filter's amounts beside the new list.
  Totais = TotaisCobranca();
  if (AbreConsultaParametros(&t, sessao_.Rede, SqlTotaisCobranca(f), p) && !t.IsEmpty()) {
    Totais.Registros = t.Fields(0)->AsInteger();
    Totais.Total = Currency(t.Fields(1)->AsFloat());
    Totais.Ate30 = Currency(t.Fields(2)->AsFloat());
    Totais.Maior30 = Currency(t.Fields(3)->AsFloat());
    Totais.Maior60 = Currency(t.Fields(4)->AsFloat());
    Totais.Maior90 = Currency(t.Fields(5)->AsFloat());
  }
  AbreConsultaParametros(RecPag.get(), sessao_.Rede, SqlListaCobranca(f, Ordem), f.Parametros);
  // Needs Filtro already replaced, since it selects by the stored conditions. The marks are not
  // cleared by a new filter; this set is what tells which of them are still on the list.
  leListados();
  return f;
}

// Keeps the record numbers that meet the current filter in a set, so that MarcadosNaLista can test
// a mark without moving the grid's cursor.
void TCobraArq::leListados() {
  listados_.clear();
  // Empty conditions mean that no filter was accepted yet, and the set stays empty instead of
  // taking in the whole of recpag.
  if (Filtro.Condicoes.isEmpty()) return;
  TZQuery q(sessao_.Rede);
  AbreConsultaParametros(&q, sessao_.Rede, QStringLiteral("select recpag.recno from recpag where ") + Filtro.Condicoes,
                         Filtro.Parametros);
  for (q.First(); !q.Eof(); q.Next()) listados_.insert(q.Fields(0)->AsInteger());
}

// Reopens the list in another order under the same conditions. The order is stored even when there
// is no filter yet, and the next Filtra uses it. Totais is not recomputed here.
void TCobraArq::Reordena(const QString& Campo) {
  Ordem = OrdemDaColuna(Campo);
  if (Filtro.Condicoes.isEmpty()) return;
  AbreConsultaParametros(RecPag.get(), sessao_.Rede, SqlListaCobranca(Filtro, Ordem), Filtro.Parametros);
  // The reopened list may hold other rows than before, as other workstations write to recpag, so
  // the set of listed numbers is read again with it.
  leListados();
}

QString TCobraArq::CampoAtual(const char* Campo) const {
  // Without a row the result is an empty text, and the numeric readings built on it give 0.
  // AlternaMarca relies on that: a record number of 0 means there is nothing to mark.
  if (!RecPag->Active() || RecPag->IsEmpty()) return {};
  return RecPag->FieldByName(QLatin1String(Campo))->AsString();
}
int TCobraArq::RecnoAtual() const { return CampoAtual("recno").toInt(); }
QDate TCobraArq::VencimentoAtual() const {
  // An invalid date is returned both without a current row and for a debt whose due date is blank.
  if (!RecPag->Active() || RecPag->IsEmpty()) return {};
  return RecPag->FieldValues(QStringLiteral("datavencimento")).toDate();
}
Currency TCobraArq::ValorAtual() const {
  if (!RecPag->Active() || RecPag->IsEmpty()) return {};
  return Currency(RecPag->FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
}
// Falls back on the server's date only while no filter has set hoje_; otherwise each row
// calculated would cost a query.
int TCobraArq::DiasAtual() const { return DiasAtraso(VencimentoAtual(), hoje_.isValid() ? hoje_ : Hoje()); }

// The cache key is the id when there is one, else "#", the name, a separator character and the
// company. Id 57 gives "57" and a customer named 57 gives "#57" plus the rest, so the two never
// meet; the same name in two companies makes two entries.
TaxasCliente TCobraArq::Taxas(int IdCliente, const QString& Cliente, const QString& Empresa) {
  // A name another shop's customer bears too (entered first) would charge this
  // debt that one's fine and interest: by name, the debt's company's customer.
  const QString chave =
      IdCliente > 0 ? QString::number(IdCliente) : u'#' + Cliente + QChar(u'\x1f') + Empresa;
  auto it = taxas_.constFind(chave);
  if (it != taxas_.constEnd()) return *it;
  TaxasCliente t;
  TZQuery q(sessao_.Rede);
  const bool aberta =
      IdCliente > 0
          ? AbreConsultaParametros(&q, sessao_.Rede,
                                   QStringLiteral("select fantasia,juros,multa from cliente where id_cliente=:id"),
                                   {{QStringLiteral("id"), IdCliente}})
          : AbreConsultaParametros(&q, sessao_.Rede,
                                   QStringLiteral("select fantasia,juros,multa from cliente where fantasia=:nome") +
                                       EmpresaPrimeiroSql(),
                                   {{QStringLiteral("nome"), Cliente}, {QStringLiteral("empresa"), Empresa}});
  // When no row is found, Encontrado and the rates keep the defaults of TaxasCliente.
  if (aberta && !q.IsEmpty()) {
    t.Encontrado = true;
    t.Fantasia = q.Fields(0)->AsString();
    t.Juros = q.Fields(1)->AsFloat();
    t.Multa = q.Fields(2)->AsFloat();
  }
  // Looked up by name, the result carries the name as it was asked for, also when the customer is
  // not registered or the register writes it differently.
  if (IdCliente <= 0) t.Fantasia = Cliente;
  // A customer not found is cached too, so a list with many of his debts does not repeat the
  // search for each row.
  taxas_.insert(chave, t);
  return t;
}

// Passes the customer's own fine and interest together with the session's general ones to
// CorrigeDebito. DebitosMarcados makes the same call for each debt, which keeps its corrected
// total in step with the grid's column; a change here must be made there too.
Currency TCobraArq::CorrigidoAtual() {
  const TaxasCliente t = Taxas(CampoAtual("id_cliente").toInt(), CampoAtual("cliente"), CampoAtual("empresa"));
  return CorrigeDebito(ValorAtual(), DiasAtual(), t.Multa, t.Juros, sessao_.MultaAtraso, sessao_.JurosMora);
}

void TCobraArq::LimpaMarcas() {
  // The accounts list's marks left in the table end with it, their rows'
  // grouping mark too.
  EsvaziaMarcasDaEstacao(sessao_);
  // The set mirrors the marks table and is emptied with it. The customer goes as well, or the next
  // mark would be held to a customer with no debt marked.
  marcas_.clear();
  ClienteMarcado.clear();
}

bool TCobraArq::Marcado(int Recno) const { return marcas_.contains(Recno); }

QList<int> TCobraArq::Marcados() const {
  // The set has no order of its own; sorting gives callers the same ascending sequence each time.
  QList<int> l(marcas_.begin(), marcas_.end());
  std::sort(l.begin(), l.end());
  return l;
}

// Gives only the marks whose rows the current filter still shows, in ascending order. The others
// stay marked and count again once a filter brings their rows back.
QList<int> TCobraArq::MarcadosNaLista() const {
  QList<int> l;
  for (int r : Marcados())
    if (listados_.contains(r)) l << r;
  return l;
}

// Marks or unmarks the current row. The result is empty when it was done or when there is no row,
// and holds the message when the row belongs to another customer than the marks already made.
QString TCobraArq::AlternaMarca() {
  const int recno = RecnoAtual();
  if (recno <= 0) return {};
  const ParametrosSql p = {{QStringLiteral("marca"), QString::number(recno)}};
  if (marcas_.contains(recno)) {
    ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaMarca() + QStringLiteral(" where marca=:marca"), p,
                         sessao_.Tmp);
    marcas_.remove(recno);
    // Removing the last mark frees the customer, and the next mark may be of anyone. With two
    // debts of customer A marked, one of B is refused until both are unmarked.
    if (marcas_.isEmpty()) ClienteMarcado.clear();
    return {};
  }
  const QString cliente = CampoAtual("cliente");
  // The customer is compared by name as the list shows it, not by id. The same name is what
  // DebitosMarcados later selects by.
  if (!ClienteMarcado.isEmpty() && cliente != ClienteMarcado)
    return sessao_.Apelido() + QStringLiteral(", não é possível selecionar clientes diferentes "
                                              "para pagamento de dívida !!!");
  if (ClienteMarcado.isEmpty()) ClienteMarcado = cliente;
  // The mark goes into the table and then into the set; the two must change together, since
  // Marcado and Marcados look only at the set.
  ExecutaSqlLancamento(QStringLiteral("insert into ") + TabelaMarca() + QStringLiteral(" (marca) values (:marca)"), p,
                       sessao_.Tmp);
  marcas_.insert(recno);
  return {};
}

// Returns the customer's data trimmed, or a result with Encontrado false when the query fails or
// finds nobody. The company is bound so that, of customers with the same name, the one of that
// company is preferred.
ClienteCobranca LeClienteCobranca(TZConnection* Rede, const QString& Fantasia, const QString& Empresa) {
  ClienteCobranca c;
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select fantasia,nome,cpf,cgc,inscricaoestadual,fonecomercial,"
                                             "foneresidencial,fax,logradouro,endereco,numero,bairro,cidade,uf,estado,"
                                             "cep,juros,multa from cliente where fantasia=:f") +
                                  EmpresaPrimeiroSql(),
                              {{QStringLiteral("f"), Fantasia}, {QStringLiteral("empresa"), Empresa}}) ||
      q.IsEmpty())
    return c;
  c.Encontrado = true;
  // The order of these pointers must follow the columns of the select, because the loop fills them
  // by position. A column added to one and not to the other would shift the texts after it.
  QString* const textos[] = {&c.Fantasia, &c.Nome,     &c.Cpf,    &c.Cgc,    &c.InscricaoEstadual, &c.FoneComercial,
                             &c.FoneResidencial, &c.Fax, &c.Logradouro, &c.Endereco, &c.Numero,  &c.Bairro,
                             &c.Cidade, &c.Uf, &c.Estado, &c.Cep};
  int i = 0;
  for (QString* t : textos) *t = q.Fields(i++)->AsString().trimmed();
  // After the sixteen texts i is 16, the position of juros; multa follows at 17.
  c.Juros = q.Fields(i++)->AsFloat();
  c.Multa = q.Fields(i)->AsFloat();
  return c;
}

EmpresaCobranca LeEmpresaCobranca(TZConnection* Rede, const QString& Descricao) {
  EmpresaCobranca e;
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select descricao,razaosocial,endereco,numero,bairro,cidade,siglaestado,"
                                             "cep,cnpj,telefone from empresa where descricao=:d limit 1"),
                              {{QStringLiteral("d"), Descricao}}) ||
      q.IsEmpty())
    return e;
  e.Encontrado = true;
  // Filled by position as in LeClienteCobranca: the ten pointers follow the ten columns selected,
  // with siglaestado going to Estado.
  QString* const textos[] = {&e.Descricao, &e.RazaoSocial, &e.Endereco, &e.Numero, &e.Bairro,
                             &e.Cidade,    &e.Estado,      &e.Cep,      &e.Cnpj,   &e.Telefone};
  int i = 0;
  for (QString* t : textos) *t = q.Fields(i++)->AsString().trimmed();
  return e;
}

ConfigCobranca LeConfigCobranca(TZConnection* Rede) {
  ConfigCobranca c;
  TZQuery q(Rede);
  // Only the first row of the settings table is read. Without one, the defaults of ConfigCobranca
  // are returned.
  if (AbreConsulta(&q, Rede, QStringLiteral("select CobCidadeEstado,CobEncargos from configcalimo limit 0,1")) &&
      !q.IsEmpty()) {
    c.CidadeEstado = q.Fields(0)->AsString().trimmed();
    c.Encargos = q.Fields(1)->AsFloat();
  }
  return c;
}

ListasPagamento LeListasPagamento(TZConnection* Rede) {
  ListasPagamento l;
  // Appends the first column of each row to the list given. A query that does not open leaves its
  // list empty and does not stop the other lists.
  const auto le = [Rede](const QString& Sql, QStringList& Lista) {
    TZQuery q(Rede);
    if (AbreConsulta(&q, Rede, Sql))
      for (q.First(); !q.Eof(); q.Next()) Lista << q.Fields(0)->AsString();
  };
  // Only centres of tipox R or A are offered for a receivable. EfetivaRenegociacao checks the
  // chosen centres again while posting, as they may have changed since this list was read.
  le(QStringLiteral("select descricao from ccustop where tipox in ('R','A') order by descricao"), l.Principal);
  le(QStringLiteral("select descricao from ccustos where tipox in ('R','A') order by descricao"), l.Secundario);
  le(QStringLiteral("select descricao from formapag order by descricao"), l.Formas);
  return l;
}

namespace {

// The record numbers as a list of whole numbers for an "in (...)" (never a typed text).
QString listaRecnosCobra(const QList<int>& Recnos) {
  QStringList l;
  for (int r : Recnos) l << QString::number(r);
  // An empty "in ()" is a syntax error in MySQL, so an empty list becomes "0". Numbers 7 and 12
  // give "7,12".
  return l.isEmpty() ? QStringLiteral("0") : l.join(u',');
}

}  // namespace

// Turns the marks into the debts of a payment: their sum, their corrected sum and, by record
// number, the value, customer, due date and company as read now. Those readings are of the kind
// EfetivaRenegociacao later compares with the locked rows. When refused, Recusa holds the message
// and CampoRecusado the control concerned.
DebitosPagamento TCobraArq::DebitosMarcados() {
  DebitosPagamento d;
  if (marcas_.isEmpty() || ClienteMarcado.isEmpty()) {
    d.Recusa = sessao_.Apelido() + QStringLiteral(", é necessário dar duplo click nos registros que serão pagos "
                                                  "pelo clientes !!!");
    d.CampoRecusado = QStringLiteral("DbgCobranca");
    return d;
  }
  // The marked rows the list still shows (a mark of a row filtered out since stays aside).
  ParametrosSql p = Filtro.Parametros;
  // The name is added to a copy of the filter's parameters, so Filtro itself stays usable by the
  // other queries. It must differ from the parameter names the filter uses.
  p.append({QStringLiteral("marcado"), ClienteMarcado});
  TZQuery q(sessao_.Rede);
  // A row must meet the filter, belong to the marked customer and be among the marks. Without a
  // filter "1=1" stands in its place, so that the "and" after it still has a left side.
  AbreConsultaParametros(&q, sessao_.Rede,
                         QStringLiteral("select recpag.recno,recpag.valorprevisto,recpag.datavencimento,"
                                        "recpag.id_cliente,recpag.cliente,recpag.empresa from recpag where ") +
                             (Filtro.Condicoes.isEmpty() ? QStringLiteral("1=1") : Filtro.Condicoes) +
                             QStringLiteral(" and recpag.cliente=:marcado and recpag.recno in (") +
                             listaRecnosCobra(Marcados()) + QStringLiteral(") order by recpag.recno"),
                         p);
  const QDate hoje = hoje_.isValid() ? hoje_ : Hoje();
  for (q.First(); !q.Eof(); q.Next()) {
    const Currency valor(q.Fields(1)->AsFloat());
    const TaxasCliente t = Taxas(q.Fields(3)->AsInteger(), q.Fields(4)->AsString(), q.Fields(5)->AsString());
    // The company is taken from the first row, which is the lowest record number because of the
    // order by. It decides which customer is read below and goes with the whole payment.
    if (d.Recnos.isEmpty()) d.Empresa = q.Fields(5)->AsString();
    d.Recnos << q.Fields(0)->AsInteger();
    d.Valores.insert(q.Fields(0)->AsInteger(), valor);
    d.Clientes.insert(q.Fields(0)->AsInteger(), q.Fields(4)->AsString());
    d.Vencimentos.insert(q.Fields(0)->AsInteger(), q.Fields(2)->Value().toDate());
    d.Empresas.insert(q.Fields(0)->AsInteger(), q.Fields(5)->AsString());
    d.Divida += valor;
    // Each debt is corrected by its own days late and its own customer's rates before being added.
    // Correcting the sum once would not do, as the debts may have different due dates and
    // companies.
    d.Corrigido += CorrigeDebito(valor, DiasAtraso(q.Fields(2)->Value().toDate(), hoje), t.Multa, t.Juros,
                                 sessao_.MultaAtraso, sessao_.JurosMora);
  }
  // The customer of the first marked debt's company: a name another shop's
  // customer bears too (entered first) would put that one's name, document and
  // address on the payment and its confession.
  d.Cliente = LeClienteCobranca(sessao_.Rede, ClienteMarcado, d.Empresa);
  if (!d.Cliente.Encontrado) {
    // The debts gathered so far are dropped, so a refused result carries no values that could be
    // taken for a payment.
    d = DebitosPagamento();
    d.Recusa = sessao_.Apelido() + QStringLiteral(", cliente não cadastrado verifique !!!");
    d.CampoRecusado = QStringLiteral("DbgCobranca");
    return d;
  }
  // Marks exist, but the filter hides them all or their rows are gone; the user gets the same
  // message as with no mark.
  if (d.Recnos.isEmpty()) {
    d.Recusa = sessao_.Apelido() + QStringLiteral(", é necessário dar duplo click nos registros que serão pagos "
                                                  "pelo clientes !!!");
    d.CampoRecusado = QStringLiteral("DbgCobranca");
  }
  return d;
}

// The customer's record numbers within the current filter, in the order the grid shows them, with
// the record number settling ties. Ordem is joined in as SQL text, so it must hold a valid column
// order and never be empty.
QList<int> TCobraArq::RecnosDoCliente(const QString& Cliente) {
  QList<int> l;
  if (Filtro.Condicoes.isEmpty()) return l;
  ParametrosSql p = Filtro.Parametros;
  p.append({QStringLiteral("doclient"), Cliente});
  TZQuery q(sessao_.Rede);
  AbreConsultaParametros(&q, sessao_.Rede,
                         QStringLiteral("select recpag.recno from recpag where ") + Filtro.Condicoes +
                             QStringLiteral(" and recpag.cliente=:doclient order by ") + Ordem +
                             QStringLiteral(",recpag.recno"),
                         p);
  for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsInteger();
  return l;
}

// Replaces the plan in the work table and reopens the grid on it. An empty plan just leaves the
// table empty. Recno is numbered from 1 in the plan's order, which is the order AbreParcela reads
// it back in.
void TCobraArq::GravaPlano(const PlanoParcelamento& P) {
  const QString tabela = TabelaParcela();
  ExecutaSql(QStringLiteral("delete from ") + tabela, sessao_.Tmp, false);
  QList<QVariantList> linhas;
  int n = 0;
  for (const ParcelaPlano& l : P.Linhas)
    linhas << QVariantList{++n,
                           l.Documento,
                           l.Vencimento,
                           static_cast<double>(l.Valor),
                           static_cast<double>(l.ValorSemEncargos),
                           l.Cheque,
                           l.Banco};
  // Inserted in blocks of at most 500 rows, which bounds the size and the parameters of each
  // statement: 1200 rows go as 500, 500 and 200. The parameter list starts empty for each block.
  for (int i = 0; i < linhas.size(); i += 500) {
    ParametrosSql ps;
    const QString valores = ParametrosLinhas(linhas.mid(i, 500), ps);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                             QStringLiteral(" (Recno,Documento,Vencimento,Valor,ValorSemEncargos,Cheque,Banco) values ") +
                             valores,
                         ps, sessao_.Tmp);
  }
  AbreParcela();
}

void TCobraArq::AbreParcela() {
  Parcela->Close();
  AbreConsulta(Parcela.get(), sessao_.Tmp,
               QStringLiteral("select Recno,Documento,Vencimento,Valor,Cheque,Banco,ValorSemEncargos from ") +
                   TabelaParcela() + QStringLiteral(" order by Recno"));
  // An instalment's value typed in the grid is read as the shop writes it, to the
  // cent: a text that is no amount (or has a third decimal) is refused naming the
  // instalment, where it emptied the value and the instalment went out at 0,00.
  if (TField* f = Parcela->FindField(QStringLiteral("Valor")))
    f->OnSetText = [this](TField* Campo, const QString& Texto) {
      // With a handler on OnSetText, the typed text reaches the field only through this code, so
      // the handler itself must store the value.
      const NumeroDigitado n = LeNumeroDigitado(Texto);
      if (!n.Valido) {
        // Taken from the same row of the dataset, so that the message names the instalment being
        // edited.
        const QString parcela = Campo->DataSet()->FieldByName(QStringLiteral("Documento"))->AsString();
        MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Valor da parcela ") + parcela, n),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        // Leaves the handler before the value is stored, and the field keeps what it had before
        // the typing.
        Abort();
      }
      Campo->SetAsFloat(n.Valor);
    };
}

// Reads the plan back as the user left it in the grid. On a refusal the lines read so far stay in
// Linhas and Total is not set, so callers must look at Recusa before using the plan.
PlanoParcelamento TCobraArq::LePlano() {
  PlanoParcelamento p;
  TDataSet* d = Parcela.get();
  if (!d->Active()) return p;
  // A row still being edited is posted first, so that the last value typed is part of the plan.
  if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  // The total is summed in Currency's raw integer units, where adding brings no floating point
  // rounding.
  int64_t soma = 0;
  for (d->First(); !d->Eof(); d->Next()) {
    ParcelaPlano l;
    l.Documento = d->FieldByName(QStringLiteral("Documento"))->AsString();
    l.Vencimento = d->FieldByName(QStringLiteral("Vencimento"))->Value().toDate();
    l.Valor = Currency(d->FieldByName(QStringLiteral("Valor"))->AsFloat());
    l.ValorSemEncargos = Currency(d->FieldByName(QStringLiteral("ValorSemEncargos"))->AsFloat());
    l.Cheque = d->FieldByName(QStringLiteral("Cheque"))->AsString();
    l.Banco = d->FieldByName(QStringLiteral("Banco"))->AsString();
    // The work table has no column for the down payment: it is recognised by its document,
    // numbered 00. \"NP-00/\" at the start makes it one, \"NP-01/\" does not, so the document's
    // format must be kept.
    l.Entrada = l.Documento.startsWith(QLatin1String("NP-00/"));
    // An instalment emptied or brought to 0,00 in the grid would be an open debt of nothing.
    if (!l.Vencimento.isValid() || d->FieldByName(QStringLiteral("Valor"))->IsNull() || l.Valor.bruto() <= 0) {
      // The instalment is named by its document, and the cursor goes back to the first row as it
      // does after a complete reading.
      p.Recusa = sessao_.Apelido() + QStringLiteral(", a parcela ") + l.Documento +
                 QStringLiteral(" precisa de vencimento e de valor, Verifique !!!");
      p.CampoRecusado = QStringLiteral("DbgParcelamento");
      d->First();
      return p;
    }
    // The bank typed for an instalment becomes its receivable's account, which
    // holds 20 characters: a longer one is refused here, before anything is posted.
    if (l.Banco.size() > 20) {
      p.Recusa = sessao_.Apelido() + QStringLiteral(", o banco da parcela ") + l.Documento +
                 QStringLiteral(" passa de 20 caracteres, Verifique !!!");
      p.CampoRecusado = QStringLiteral("DbgParcelamento");
      d->First();
      return p;
    }
    // Added only after the checks, so the total covers exactly the lines placed in Linhas.
    soma += l.Valor.bruto();
    p.Linhas << l;
  }
  d->First();
  p.Total = Currency::deBruto(soma);
  return p;
}

// Gathers the contact data shown for the current debt's customer. The search is by name with the
// debt's company preferred, and the id found is returned along with the phones.
PainelCliente TCobraArq::Painel() {
  PainelCliente c;
  const QString cliente = CampoAtual("cliente");
  if (cliente.isEmpty()) return c;
  // The customer and seller of the debt's company: a name another shop's
  // customer or seller bears too (entered first) would show that one's phones.
  const QString empresa = CampoAtual("empresa");
  TZQuery q(sessao_.Rede);
  if (!AbreConsultaParametros(&q, sessao_.Rede,
                              QStringLiteral("select fonecomercial,foneresidencial,celular,celularcob,vendedor,"
                                             "historico,id_cliente from cliente where fantasia=:nome") +
                                  EmpresaPrimeiroSql(),
                              {{QStringLiteral("nome"), cliente}, {QStringLiteral("empresa"), empresa}}) ||
      q.IsEmpty())
    return c;
  c.Encontrado = true;
  c.Celular = q.Fields(2)->AsString();
  c.CelularCobranca = q.Fields(3)->AsString();
  // The slash is put in even when a phone is blank: a customer without either shows \"/\".
  c.Telefones = q.Fields(0)->AsString() + u'/' + q.Fields(1)->AsString();
  c.Vendedor = q.Fields(4)->AsString();
  c.Observacao = q.Fields(5)->AsString();
  c.IdCliente = q.Fields(6)->AsInteger();
  if (!c.Vendedor.isEmpty()) {
    TZQuery v(sessao_.Rede);
    // The seller is looked for among the sellers first, with the debt's company preferred, and
    // only when not found there among the resellers (revenda). That second search goes by name
    // alone and puts the mobile number first.
    if (AbreConsultaParametros(&v, sessao_.Rede,
                               QStringLiteral("select fonecomercial,foneresidencial from vendedor where nome=:nome") +
                                   EmpresaPrimeiroSql(),
                               {{QStringLiteral("nome"), c.Vendedor}, {QStringLiteral("empresa"), empresa}}) &&
        !v.IsEmpty())
      c.TelefoneVendedor = v.Fields(0)->AsString() + QStringLiteral(" / ") + v.Fields(1)->AsString();
    else if (AbreConsultaParametros(
                 &v, sessao_.Rede,
                 QStringLiteral("select celular,fonecomercial,foneresidencial from revenda where nome=:nome"),
                 {{QStringLiteral("nome"), c.Vendedor}}) &&
             !v.IsEmpty())
      c.TelefoneVendedor = v.Fields(0)->AsString() + QStringLiteral(" / ") + v.Fields(1)->AsString() +
                           QStringLiteral(" /  ") + v.Fields(2)->AsString();
  }
  return c;
}

// Builds one list from the live table and the archive. The two selects need the same columns in
// the same order, which the shared constant ensures. The key is added to P and serves both halves
// under one parameter name.
QString SqlOcorrenciasCobranca(int IdCliente, const QString& Cliente, ParametrosSql& P) {
  const QString campos = QLatin1String(kCamposOcorreu);
  const QString onde = IdCliente > 0 ? QStringLiteral("id_cliente=:chave") : QStringLiteral("cliente=:chave");
  // The value must follow the same choice as the condition above: a number for id_cliente, a text
  // for cliente.
  P.append({QStringLiteral("chave"), IdCliente > 0 ? QVariant(IdCliente) : QVariant(Cliente)});
  // The final order by applies to the union as a whole: latest contacts first. MySQL sorts nulls
  // before values, so of two contacts at the same moment a pending one comes before a concluded
  // one.
  return QStringLiteral("select ") + campos + QStringLiteral(" from ocorreu where ") + onde +
         QStringLiteral(" union all select ") + campos + QStringLiteral(" from ocorreuhst where ") + onde +
         QStringLiteral(" order by datahoracontato desc,datahoraconcluido");
}

void TCobraArq::AbreOcorrencias() {
  ParametrosSql p;
  const QString sql = SqlOcorrenciasCobranca(CampoAtual("id_cliente").toInt(), CampoAtual("cliente"), p);
  AbreConsultaParametros(Ocorreu.get(), sessao_.Rede, sql, p);
}

// The messages tied to the current debt, latest first. The record number is bound as text; without
// a current row it is \"0\".
void TCobraArq::AbreTorpedos() {
  AbreConsultaParametros(Torpedo.get(), sessao_.Rede,
                         QStringLiteral("select recno,telefone,assunto,usuario,mensagem,enviado from torpedo "
                                        "where id_arqdoc=:recno order by recno desc"),
                         {{QStringLiteral("recno"), QString::number(RecnoAtual())}});
}

void TCobraArq::AbreAtendimentos() {
  // Only the customer's services without an end (fim is null) are listed, the latest started
  // first.
  AbreConsultaParametros(Atendcli.get(), sessao_.Rede,
                         QStringLiteral("select * from atendcli where cliente=:cliente and fim is null "
                                        "order by inicio desc"),
                         {{QStringLiteral("cliente"), CampoAtual("cliente")}});
}

// ---- Occurrences

QString RecusaOcorrenciaPendente(const SessaoFinanceiro& S, int IdCliente, const QString& Cliente) {
  // Pending means a row in ocorreu without datahoraconcluido. The archive needs no look, because
  // ConcluiOcorrencia stamps that column on the rows it moves there. The search goes by id when
  // there is one, else by name.
  const QVariant pendente =
      IdCliente > 0 ? valorCobra(S.Rede,
                                 QStringLiteral("select recno from ocorreu where id_cliente=:id and "
                                                "datahoraconcluido is null limit 1"),
                                 {{QStringLiteral("id"), IdCliente}})
                    : valorCobra(S.Rede,
                                 QStringLiteral("select recno from ocorreu where cliente=:nome and "
                                                "datahoraconcluido is null limit 1"),
                                 {{QStringLiteral("nome"), Cliente}});
  if (!pendente.isValid() || pendente.isNull()) return {};
  return S.Apelido() + QStringLiteral(", não é possível incluir ocorrência pois existem "
                                      "cocorrências pendente de conclusão, conclua primeiro e depois volte "
                                      "a incluir a nova ocorrência !!!");
}

// Checks what was typed, then adds the occurrence within one posting. A refusal carries the
// message and the control to correct. The test for a pending occurrence is made inside the posting
// and not before, since another workstation could add one in between.
ResultadoOcorrencia IncluiOcorrencia(const SessaoFinanceiro& S, const NovaOcorrencia& O) {
  ResultadoOcorrencia r;
  auto recusa = [&](const QString& Texto, const char* Campo) {
    r.Recusa = S.Apelido() + Texto;
    r.CampoRecusado = QLatin1String(Campo);
    return r;
  };
  QDateTime retorno;
  const QString dh = O.DataHoraRetornar.trimmed();
  // Any digit typed makes it a return date-time that must be whole: a day left blank
  // or zero is no plain contact, which would drop the date and time typed.
  // Read as the box shows it: the day's first place left blank (" 5/07/2026 14:30")
  // is that day, where the trimmed text was refused; the time must be typed whole.
  if (std::any_of(dh.cbegin(), dh.cend(), [](QChar c) { return c.isDigit(); })) {
    bool horaDigitada = false;
    // Receives the text untrimmed, because the position of the digits matters to the reading; the
    // trimmed copy above serves only to see whether a digit was typed.
    retorno = DataHoraDigitada(O.DataHoraRetornar, &horaDigitada);
    // A date without its full time is turned into an invalid one, so that it is refused below
    // instead of being taken with a time nobody typed.
    if (!horaDigitada) retorno = QDateTime();
    if (!retorno.isValid()) return recusa(QStringLiteral(" data hora retorno está Incorreta, por favor Verifique."),
                                          "EdDataHora");
  }
  if (O.Contato.trimmed().isEmpty()) return recusa(QStringLiteral(", contato não pode ficar em branco !!!"), "EdContato");
  if (O.Ocorrencia.trimmed().isEmpty())
    return recusa(QStringLiteral(", tipo de ocorrência não pode ficar em branco !!!"), "EdOcorrencia");
  const QDateTime agora = DateTimeToQDateTime(AgoraServidor(S.Rede).DataHora);
  // A return at exactly the current moment is refused too; it must lie ahead of the server's
  // clock.
  if (retorno.isValid() && retorno <= agora)
    return recusa(QStringLiteral(", a data hora retorno não pode ser menor que a hora atual, Verifique !!!"),
                  "EdDataHora");
  if (!retorno.isValid() && ConfigRedeAtiva(QStringLiteral("cobrancaobrigadataretorno"), QString(), S.Rede))
    return recusa(QStringLiteral(" obrigatório preencher data hora retorno, Verifique !!!"), "EdDataHora");

  // A debt without a customer id gets it from the register by name. When nobody is found the id
  // stays 0, the pending test goes by name and id_cliente is written as null.
  int id = O.IdCliente;
  if (id <= 0)
    id = valorCobra(S.Rede,
                    QStringLiteral("select id_cliente from cliente where fantasia=:nome") + EmpresaPrimeiroSql(),
                    {{QStringLiteral("nome"), O.Cliente}, {QStringLiteral("empresa"), O.Empresa}})
             .toInt();
  // This choice decides whether the occurrence is pending. With a return date only
  // DataHoraRetornar is filled and the row stays open; without one DataHoraConcluido receives the
  // current time, so a plain contact is born concluded and does not block the next one. The
  // :momento parameter must carry the matching value.
  const QString pendente = retorno.isValid() ? QStringLiteral("DataHoraRetornar") : QStringLiteral("DataHoraConcluido");
  QString recusaPendente;
  ExecutaLancamento(
      [&] {
        // Cleared inside the body, so that a refusal from one run could not remain if the body
        // were run again.
        recusaPendente.clear();
        // The customer's row is locked so that two workstations check and add one after the other.
        if (id > 0)
          valorCobra(S.Rede, QStringLiteral("select id_cliente from cliente where id_cliente=:id for update"),
                     {{QStringLiteral("id"), id}});
        // Read under a lock and by the same key as the rule. For a customer without an id there is
        // no customer row to lock, and this is the only locking read made.
        const QVariant p =
            valorCobra(S.Rede,
                       id > 0 ? QStringLiteral("select recno from ocorreu where id_cliente=:chave and "
                                               "datahoraconcluido is null limit 1 for update")
                              : QStringLiteral("select recno from ocorreu where cliente=:chave and "
                                               "datahoraconcluido is null limit 1 for update"),
                       {{QStringLiteral("chave"), id > 0 ? QVariant(id) : QVariant(O.Cliente)}});
        if (p.isValid() && !p.isNull()) {
          recusaPendente = RecusaOcorrenciaPendente(S, id, O.Cliente);
          // Leaves the body before the insert, so nothing is written; the refusal is passed to the
          // result after the posting ends.
          return;
        }
        ExecutaSqlLancamento(
            QStringLiteral("insert into ocorreu (Empresa,Documento,operador,DataHoraContato,") + pendente +
                QStringLiteral(",Contato,cliente,id_cliente,id_Ocorrencia,ocorrencia,Observacao,id_vendedor) values "
                               "(:empresa,:documento,:operador,:contato_em,:momento,:contato,:cliente,:id,:idoc,"
                               ":ocorrencia,:obs,:vendedor)"),
            {{QStringLiteral("empresa"), O.Empresa},
             {QStringLiteral("documento"), O.Documento},
             {QStringLiteral("operador"), S.Apelido()},
             {QStringLiteral("contato_em"), agora},
             {QStringLiteral("momento"), retorno.isValid() ? retorno : agora},
             {QStringLiteral("contato"), O.Contato},
             {QStringLiteral("cliente"), O.Cliente},
             {QStringLiteral("id"), id > 0 ? QVariant(id) : QVariant()},
             {QStringLiteral("idoc"), O.IdOcorrencia},
             {QStringLiteral("ocorrencia"), O.Ocorrencia},
             {QStringLiteral("obs"), O.Observacao},
             {QStringLiteral("vendedor"), textoOuNuloCobra(S.Login.IdVendedor)}},
            S.Rede);
        // last_insert_id belongs to the connection, so it is read on the same one and before any
        // other insert.
        r.Recno = valorCobra(S.Rede, QStringLiteral("select last_insert_id()"), {}).toInt();
      },
      S.Rede);
  if (!recusaPendente.isEmpty()) {
    r.Recno = 0;
    r.Recusa = recusaPendente;
    r.CampoRecusado = QStringLiteral("DbgOcorrencia");
  }
  return r;
}

// Moves a pending occurrence from ocorreu to the archive ocorreuhst with the moment of its
// conclusion. The checks before the posting give the user a precise message; the condition inside
// it is what settles a race with another workstation.
ResultadoOcorrencia ConcluiOcorrencia(const SessaoFinanceiro& S, int Recno) {
  ResultadoOcorrencia r;
  const QVariant concluido = valorCobra(S.Rede, QStringLiteral("select datahoraconcluido is not null from ocorreu where recno=:r"),
                                        {{QStringLiteral("r"), Recno}});
  // The expression selected is 0 or 1 for an existing row and never null, so an invalid value
  // means that no row came back.
  if (!concluido.isValid()) {
    r.Recusa = S.Apelido() + QStringLiteral(", não existem registros para editar !!!");
    return r;
  }
  if (concluido.toInt() != 0) {
    r.Recusa = S.Apelido() + QStringLiteral(", essa ocorrência já foi concluída !!!");
    return r;
  }
  const QDateTime agora = DateTimeToQDateTime(AgoraServidor(S.Rede).DataHora);
  bool sumiu = false;
  ExecutaLancamento(
      [&] {
        // Copied only while still pending: none copied, another workstation
        // concluded or deleted it since the check, and nothing is written.
        sumiu = ExecutaSqlLancamentoContando(
            QStringLiteral("insert into ocorreuhst (Empresa,Documento,operador,DataHoraContato,DataHoraRetornar,"
                           "DataHoraConcluido,Contato,cliente,id_cliente,ocorrencia,id_Ocorrencia,Observacao,"
                           "id_vendedor) select Empresa,Documento,operador,DataHoraContato,DataHoraRetornar,:agora,"
                           "Contato,cliente,id_cliente,ocorrencia,id_Ocorrencia,Observacao,id_vendedor from ocorreu "
                           "where recno=:r and datahoraconcluido is null"),
            {{QStringLiteral("agora"), agora}, {QStringLiteral("r"), Recno}}, S.Rede) == 0;
        // With nothing copied, the delete below must not run.
        if (sumiu) return;
        // The number returned is that of the new archive row, not the one received; the old row
        // ceases to exist with the next statement.
        r.Recno = valorCobra(S.Rede, QStringLiteral("select last_insert_id()"), {}).toInt();
        ExecutaSqlLancamento(QStringLiteral("delete from ocorreu where recno=:r"), {{QStringLiteral("r"), Recno}},
                             S.Rede);
      },
      S.Rede);
  if (sumiu) {
    r.Recno = 0;
    r.Recusa = S.Apelido() + QStringLiteral(", essa ocorrência foi concluída ou excluída em outra estação, nada foi "
                                            "gravado !!!");
  }
  return r;
}

QString ExcluiOcorrencia(const SessaoFinanceiro& S, int Recno) {
  const QVariant concluido = valorCobra(S.Rede, QStringLiteral("select datahoraconcluido is not null from ocorreu where recno=:r"),
                                        {{QStringLiteral("r"), Recno}});
  if (!concluido.isValid()) return S.Apelido() + QStringLiteral(", não existem registros para editar !!!");
  if (concluido.toInt() != 0)
    return S.Apelido() + QStringLiteral(", esse registro já foi concluído e nao pode ser excluído !!!");
  // The delete repeats the pending condition, so an occurrence concluded after the check above is
  // kept. Zero rows deleted tells that this happened or that the row is gone.
  if (ExecutaSqlLancamentoContando(QStringLiteral("delete from ocorreu where recno=:r and datahoraconcluido is null"),
                                   {{QStringLiteral("r"), Recno}}, S.Rede) == 0)
    return S.Apelido() + QStringLiteral(", essa ocorrência foi concluída ou excluída em outra estação !!!");
  return {};
}

// ---- Renegotiation

ResultadoRenegociacao ConfereRenegociacao(const Renegociacao& R, const QString& Apelido) {
  // Needs no database and stops at the first thing missing, naming the control to go to.
  // EfetivaRenegociacao depends on two of these checks: it takes the first line of the plan and
  // compares the number of debts found with Recnos.
  ResultadoRenegociacao r;
  auto recusa = [&](const QString& Texto, const char* Campo) {
    r.Recusa = Apelido + Texto;
    r.CampoRecusado = QLatin1String(Campo);
    return r;
  };
  if (R.Plano.Linhas.isEmpty())
    return recusa(QStringLiteral(", é necessário Realizar o Parcelamento antes de Efetivar !!!"), "DbgParcelamento");
  if (R.Principal.trimmed().isEmpty())
    return recusa(QStringLiteral(", Centro de Custo Principal não Pode Ficar em Branco !!!"), "EdPrincipal");
  if (R.Secundario.trimmed().isEmpty())
    return recusa(QStringLiteral(", Centro de Custo Secundário não Pode Ficar em Branco !!!"), "EdSecundario");
  if (R.FormaPagamento.trimmed().isEmpty())
    return recusa(QStringLiteral(", Forma de Pagamento não pode Ficar em Branco !!!"), "EdFormaPagamento");
  if (R.Origem.trimmed().isEmpty())
    return recusa(QStringLiteral(", é necessário Preencher a Origem da Dívida !!!"), "MemoOrigemDebito");
  if (R.Recnos.isEmpty())
    return recusa(QStringLiteral(", é necessário dar duplo click nos registros que serão pagos pelo clientes !!!"),
                  "DbgCobranca");
  return r;
}

// Exchanges the debts for the plan's instalments in one posting. The registers are checked first,
// then the debts are locked and compared; only after that are they copied to hstcobra and deleted,
// a number drawn, and one receivable and one bordero row written per instalment. On success the
// result holds the number, the documents and the new record numbers.
ResultadoRenegociacao EfetivaRenegociacao(const SessaoFinanceiro& S, const Renegociacao& R) {
  ResultadoRenegociacao r = ConfereRenegociacao(R, S.Apelido());
  if (r.Recusado()) return r;
  // Date and time come from one reading of the server's clock, so they cannot fall on different
  // sides of midnight.
  const MomentoServidor m = AgoraServidor(S.Rede);
  const QDate hoje = DateTimeToQDateTime(m.Data).date();
  const QDateTime agora = DateTimeToQDateTime(m.DataHora);
  // Written on the history of the old debts. It names the first instalment's document as the plan
  // has it, without the number that is drawn later inside the posting.
  const QString historico =
      QStringLiteral("Parcelamento N.") + R.Plano.Linhas.first().Documento + QStringLiteral(" Data:") +
      hoje.toString(QStringLiteral("dd/MM/yyyy"));
  // The bordero's customer: the short name and the legal name when they differ.
  QString clienteBordero = R.Cliente;
  {
    const QString nome = valorCobra(S.Rede,
                                    QStringLiteral("select nome from cliente where fantasia=:f") + EmpresaPrimeiroSql(),
                                    {{QStringLiteral("f"), R.Cliente}, {QStringLiteral("empresa"), R.Empresa}})
                             .toString();
    // Short name \"LOJA\" and legal name \"LOJA COMERCIO\" give \"LOJA/LOJA COMERCIO\"; it is cut
    // to 90 characters when the bordero row is written.
    if (!nome.isEmpty() && nome != R.Cliente) clienteBordero = R.Cliente + u'/' + nome;
  }
  // The reasons for stopping are set inside the body and turned into messages after it. The body
  // returns at the first one found, and as all these checks come before the first write, that
  // return leaves the data as it was.
  bool mudou = false;
  QString alterado;  // the debt whose amount changed, and how
  QString outroCliente;  // the debt passed to another customer, and to whom
  QString outraEmpresa;  // the debt passed to another company, and to which
  QString outroVencimento;  // the debt whose due date changed, and how
  QString sumido;        // the centre, plan or form the panel offered, now gone
  ExecutaLancamento(
      [&] {
        // The results and reasons are reset at the start of the body, so a second run would not
        // add to the documents of a first one or keep its refusal.
        r.Documentos.clear();
        r.Recnos.clear();
        mudou = false;
        alterado.clear();
        outroCliente.clear();
        outraEmpresa.clear();
        outroVencimento.clear();
        sumido.clear();
        // The centre, plan and payment form the panel's lists offered, as
        // stored now: another workstation may have deleted one, renamed it or
        // moved it to the expense side while the plan was made, and the new
        // receivables would carry a name no register holds.
        // The company first, as the group's register holds it now (a rename
        // takes the company's row before the entries naming it): renamed or
        // deleted since the debts were read, the new receivables would stand
        // under no company.
        if (!EmpresaDoGrupoNoLancamento(S.Rede, R.Empresa)) sumido = TextoEmpresaSumidaNoLancamento(R.Empresa);
        // Each register is checked only when the one before it passed, so the first reason found
        // is the one reported.
        if (sumido.isEmpty()) sumido = CentroSumidoNoLancamento(S.Rede, true, R.Principal, R.Secundario);
        // The shared lock keeps the payment form's row from being changed or deleted by others
        // until this posting ends.
        if (sumido.isEmpty() &&
            !valorCobra(S.Rede, QStringLiteral("select descricao from formapag where descricao=:f limit 1 "
                                               "lock in share mode"),
                        {{QStringLiteral("f"), R.FormaPagamento}})
                 .isValid())
          sumido = QStringLiteral("a forma de pagamento [") + R.FormaPagamento +
                   QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!");
        if (!sumido.isEmpty()) return;
        // The debts are locked and read in one statement, so what is decided
        // below is the rows as locked: one settled or removed meanwhile stops
        // the whole renegotiation, and so does one whose amount is no longer
        // the one the plan was made of, whose customer or company is another now,
        // or whose due date (the fine and interest of the corrected total) moved.
        TZQuery v(S.Rede);
        AbreConsultaParametros(
            &v, S.Rede,
            QStringLiteral("select recno,documento,valorprevisto,cliente,datavencimento,empresa from recpag where "
                           "recno in (") +
                listaRecnosCobra(R.Recnos) + QStringLiteral(") and tipo in ('2','8') for update"),
            {});
        // Fewer rows than numbers means that a debt was deleted or is no longer of type 2 or 8.
        // R.Recnos must hold no duplicates, since a repeated number matches one row and would make
        // the counts differ.
        if (v.RecordCount() != R.Recnos.size()) {
          mudou = true;
          return;
        }
        for (v.First(); !v.Eof(); v.Next()) {
          // Inside this loop agora is the amount stored now and hides the outer agora, which is
          // the moment of the posting.
          const Currency agora(v.Fields(2)->AsFloat());
          const auto lido = R.ValoresLidos.constFind(v.Fields(0)->AsInteger());
          // A debt absent from the map of values read is not compared; the check works only for
          // those the caller recorded.
          if (lido != R.ValoresLidos.constEnd() && *lido != agora) {
            // The text starts in the middle of a phrase on purpose: the final message supplies \"o
            // valor do débito [\" before it and \"em outra estação\" after it. The texts for
            // customer, company and due date are built the same way.
            alterado = v.Fields(1)->AsString() + QStringLiteral("] foi alterado de R$ ") +
                       TextoDinheiro(ArredondaDinheiro(*lido)) + QStringLiteral(" para R$ ") +
                       TextoDinheiro(ArredondaDinheiro(agora));
            return;
          }
          const auto cliente = R.ClientesLidos.constFind(v.Fields(0)->AsInteger());
          if (cliente != R.ClientesLidos.constEnd() && *cliente != v.Fields(3)->AsString()) {
            outroCliente = v.Fields(1)->AsString() + QStringLiteral("] foi passado do cliente [") + *cliente +
                           QStringLiteral("] para [") + v.Fields(3)->AsString() + u']';
            return;
          }
          const auto empresa = R.EmpresasLidas.constFind(v.Fields(0)->AsInteger());
          if (empresa != R.EmpresasLidas.constEnd() && *empresa != v.Fields(5)->AsString()) {
            outraEmpresa = v.Fields(1)->AsString() + QStringLiteral("] foi passado da empresa [") + *empresa +
                           QStringLiteral("] para [") + v.Fields(5)->AsString() + u']';
            return;
          }
          const auto vencimento = R.VencimentosLidos.constFind(v.Fields(0)->AsInteger());
          // A null due date becomes an invalid QDate, so a debt that was blank when read and still
          // is compares as unchanged.
          const QDate vence = v.Fields(4)->IsNull() ? QDate() : v.Fields(4)->Value().toDate();
          if (vencimento != R.VencimentosLidos.constEnd() && *vencimento != vence) {
            const auto dia = [](const QDate& D) {
              return D.isValid() ? D.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("em branco");
            };
            outroVencimento = v.Fields(1)->AsString() + QStringLiteral("] foi alterado de ") + dia(*vencimento) +
                              QStringLiteral(" para ") + dia(vence);
            return;
          }
        }
        // Reached only when all the debts passed the comparison. Each is copied to the history as
        // settled today at its forecast value, and the copy must come before the deletion because
        // it selects from the same row.
        for (const int recno : R.Recnos) {
          const ParametrosSql p = {{QStringLiteral("r"), recno},
                                   {QStringLiteral("hoje"), hoje},
                                   {QStringLiteral("hist"), historico.left(90)}};
          ExecutaSqlLancamento(
              QStringLiteral("insert into hstcobra (empresa,formapagamento,documento,datadocumento,cliente,"
                             "datavencimento,valorprevisto,datapagamento,valorreal,historico) select empresa,"
                             "formapagamento,documento,datadocumento,cliente,datavencimento,valorprevisto,:hoje,"
                             "valorprevisto,:hist from recpag where recno=:r"),
              p, S.Rede);
          // An automatically apportioned debt takes its shares along, as it
          // does when such an entry is deleted.
          ExcluiLancamentosComRateio(S.Rede, QStringLiteral("recno=:r"), {{QStringLiteral("r"), recno}});
        }
        QString erro;
        r.Numero = ProximoNumeroConexao(SorteioFinanceiro(S), R.Empresa, QStringLiteral("CO"),
                                        QStringLiteral("recpag"), &erro);
        // Thrown rather than returned: the debts are already deleted at this point, and a plain
        // return would let the body end as if the posting were complete.
        if (r.Numero.isEmpty()) throw EDatabaseError(QStringLiteral("CO: ") + erro);
        for (const ParcelaPlano& l : R.Plano.Linhas) {
          // The instalments share the number drawn, added to the end of their plan document, so
          // they differ only in the first part.
          const QString documento = l.Documento + r.Numero;
          r.Documentos << documento;
          // The down payment counts as paid on its own due date; the other instalments get no
          // payment date.
          const QVariant pagamento = l.Entrada ? QVariant(l.Vencimento) : QVariant();
          // The down payment goes in as type 4 with its value received. The others are type 2 with
          // no payment, one of the types the locking select accepts, so an open instalment can be
          // renegotiated in its turn.
          ExecutaSqlLancamento(
              QStringLiteral(
                  "insert into recpag (tipo,empresa,cliente,documento,numerodocumento,clienteconta,datadocumento,"
                  "datavencimento,valorprevisto,datapagamento,valorreal,conciliado,tipolancamento,custoprincipal,"
                  "custosecundario,formapagamento,historico,operador,datahoraatualizado) values (:tipo,:empresa,"
                  ":cliente,:documento,:cheque,:banco,:hoje,:vencimento,:valor,:pagamento,:real,'NÃO','NORMAL',"
                  ":principal,:secundario,:forma,:historico,:operador,:agora)"),
              {{QStringLiteral("tipo"), l.Entrada ? QStringLiteral("4") : QStringLiteral("2")},
               {QStringLiteral("empresa"), R.Empresa},
               {QStringLiteral("cliente"), R.Cliente},
               {QStringLiteral("documento"), documento},
               {QStringLiteral("cheque"), l.Cheque},
               {QStringLiteral("banco"), l.Banco},
               {QStringLiteral("hoje"), hoje},
               {QStringLiteral("vencimento"), l.Vencimento},
               {QStringLiteral("valor"), static_cast<double>(l.Valor)},
               {QStringLiteral("pagamento"), pagamento},
               {QStringLiteral("real"), l.Entrada ? QVariant(static_cast<double>(l.Valor)) : QVariant()},
               {QStringLiteral("principal"), R.Principal},
               {QStringLiteral("secundario"), R.Secundario},
               {QStringLiteral("forma"), R.FormaPagamento},
               {QStringLiteral("historico"), R.Origem},
               {QStringLiteral("operador"), S.Apelido()},
               {QStringLiteral("agora"), agora}},
              S.Rede);
          // Must be read before the bordero insert, after which last_insert_id could refer to that
          // table instead.
          r.Recnos << valorCobra(S.Rede, QStringLiteral("select last_insert_id()"), {}).toInt();
          // One row per instalment, each repeating the original and the corrected total of the
          // whole debt; only parcela and sem are the instalment's own. The plan is five characters
          // taken from the document: \"NP-01/03\" gives \"01/03\".
          ExecutaSqlLancamento(
              QStringLiteral("insert into bordero (empresa,dataemissao,documento,datavencimento,valorprincipal,"
                             "valornegociado,valorparcela,valorsemencargos,datapagamento,plano,cliente,ocorrencia) "
                             "values (:empresa,:hoje,:documento,:vencimento,:principal,:negociado,:parcela,:sem,"
                             ":pagamento,:plano,:cliente,:ocorrencia)"),
              {{QStringLiteral("empresa"), R.Empresa},
               {QStringLiteral("hoje"), hoje},
               {QStringLiteral("documento"), documento},
               {QStringLiteral("vencimento"), l.Vencimento},
               {QStringLiteral("principal"), static_cast<double>(R.ValorDivida)},
               {QStringLiteral("negociado"), static_cast<double>(R.ValorCorrigido)},
               {QStringLiteral("parcela"), static_cast<double>(l.Valor)},
               {QStringLiteral("sem"), static_cast<double>(l.ValorSemEncargos)},
               {QStringLiteral("pagamento"), pagamento},
               {QStringLiteral("plano"), l.Documento.mid(3, 5)},
               {QStringLiteral("cliente"), clienteBordero.left(90)},
               {QStringLiteral("ocorrencia"), l.Entrada ? QStringLiteral("Liquidado") : QStringLiteral("Pendente")}},
              S.Rede);
        }
      },
      S.Rede);
  if (!sumido.isEmpty()) {
    // The result is replaced by an empty one before the message is set, so a refusal carries no
    // number, document or record from the attempt.
    r = ResultadoRenegociacao();
    r.Recusa = S.Apelido() + QStringLiteral(", ") + sumido;
    // The control is chosen by the first words of the message, some of which come from other
    // functions. Those beginnings must be kept: a text that matches none sends the user to
    // EdPrincipal.
    r.CampoRecusado = sumido.startsWith(QLatin1String("a empresa")) ? QStringLiteral("DbgCobranca")
                      : sumido.startsWith(QLatin1String("a forma")) ? QStringLiteral("EdFormaPagamento")
                      : sumido.startsWith(QLatin1String("Plano"))  ? QStringLiteral("EdSecundario")
                                                                   : QStringLiteral("EdPrincipal");
  } else if (mudou) {
    r = ResultadoRenegociacao();
    r.Recusa = S.Apelido() + QStringLiteral(", algum dos débitos marcados foi baixado ou excluído por outra estação, "
                                            "filtre novamente e refaça o parcelamento !!!");
    r.CampoRecusado = QStringLiteral("DbgCobranca");
  } else if (!alterado.isEmpty()) {
    r = ResultadoRenegociacao();
    r.Recusa = S.Apelido() + QStringLiteral(", o valor do débito [") + alterado +
               QStringLiteral(" em outra estação, filtre novamente e refaça o parcelamento !!!");
    r.CampoRecusado = QStringLiteral("DbgCobranca");
  } else if (!outroVencimento.isEmpty()) {
    r = ResultadoRenegociacao();
    r.Recusa = S.Apelido() + QStringLiteral(", o vencimento do débito [") + outroVencimento +
               QStringLiteral(" em outra estação, filtre novamente e refaça o parcelamento !!!");
    r.CampoRecusado = QStringLiteral("DbgCobranca");
  } else if (!outroCliente.isEmpty() || !outraEmpresa.isEmpty()) {
    r = ResultadoRenegociacao();
    // At most one of the two texts is filled, as the body returns at the first difference, so
    // joining them gives just the one that applies.
    r.Recusa = S.Apelido() + QStringLiteral(", o débito [") + outroCliente + outraEmpresa +
               QStringLiteral(" em outra estação, filtre novamente e refaça o parcelamento !!!");
    r.CampoRecusado = QStringLiteral("DbgCobranca");
  }
  return r;
}
