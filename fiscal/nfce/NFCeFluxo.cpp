/*
 * Loads one stored movement (a sale, purchase or service order) into the document from which a
 * consumer note is built, and keeps the register list, transport row, referenced documents and
 * printer that go with it. Both loads start in iniciaCarga, which empties Doc and picks the
 * movement's table, since the later queries put that table's name in their text. The header row,
 * the register's number, the issuer and the recipient then fill Doc in that order, and
 * terminaCarga works out freight and ICMS from those values and lists the movement's notes. Doc,
 * Empresa, Numero, Trans and Lista are shared by the methods, so a flow serves one movement at a
 * time. The network connection holds movements and registers, while the workstation's own
 * connection holds the transport row and the till's header.
 */
#include "fiscal/nfce/NFCeFluxo.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesGenericas_Log.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvImpressoras.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovFiscalRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfcetela {

namespace {

using sqltexto::q;
// Trims before cleaning, so it suits names and addresses. Codes, phone numbers, documents and the
// e-mail are only trimmed by the callers.
QString limpa(const QString& t) { return LimpaCaracteresEspeciais(t.trimmed()); }
// Compares the first two characters in upper case, so "fr000123" matches "FR". The prefixes given
// must therefore be two upper-case characters, and the number must come without leading blanks.
bool entrada(const QString& numero, const QStringList& prefixos) { return prefixos.contains(numero.left(2).toUpper()); }

}  // namespace

// Pairs each text field's name with its member pointer, so that code can walk the fields or find
// one by name without a chain of comparisons. A text field added to DocumentoNFCe is reached this
// way only once it has an entry here.
const std::vector<std::pair<const char*, QString DocumentoNFCe::*>>& CamposTexto() {
  using D = DocumentoNFCe;
// The name is made from the member itself, so the text and the pointer can't drift apart, and a
// misspelt entry doesn't compile.
#define KV_CAMPO(n) \
  { #n, &D::n }
  // Built once, on the first call. Callers share it by reference, so the pointers stay valid for
  // the whole run.
  static const std::vector<std::pair<const char*, QString D::*>> campos{KV_CAMPO(EdtArquivo),
                                                                        KV_CAMPO(EdtNumeroDocumento),
                                                                        KV_CAMPO(EdtEmpresa),
                                                                        KV_CAMPO(EdtRecno),
                                                                        KV_CAMPO(EdtMaquina),
                                                                        KV_CAMPO(EdtNumeroNF),
                                                                        KV_CAMPO(Edt_Cnf),
                                                                        KV_CAMPO(EdtCfop),
                                                                        KV_CAMPO(EdtDataEmissao),
                                                                        KV_CAMPO(EdtDataSaida),
                                                                        KV_CAMPO(EdtHoraSaida),
                                                                        KV_CAMPO(EdtAcrescimoTotal),
                                                                        KV_CAMPO(EdtImportacao),
                                                                        KV_CAMPO(EdtValorImportacao),
                                                                        KV_CAMPO(EdtOrdem),
                                                                        KV_CAMPO(EdtFreteValor),
                                                                        KV_CAMPO(edtEmitCNPJ),
                                                                        KV_CAMPO(edtEmitIE),
                                                                        KV_CAMPO(edtEmitIESubstituicao),
                                                                        KV_CAMPO(edtEmitRazao),
                                                                        KV_CAMPO(edtEmitFantasia),
                                                                        KV_CAMPO(edtEmitLogradouro),
                                                                        KV_CAMPO(edtEmitNumero),
                                                                        KV_CAMPO(edtEmitComp),
                                                                        KV_CAMPO(edtEmitBairro),
                                                                        KV_CAMPO(edtEmitCidade),
                                                                        KV_CAMPO(edtEmitUF),
                                                                        KV_CAMPO(edtEmitCEP),
                                                                        KV_CAMPO(edtEmitFone),
                                                                        KV_CAMPO(edtEmitCodCidade),
                                                                        KV_CAMPO(EdtClienteRazaoSocial),
                                                                        KV_CAMPO(EdtClienteFantasia),
                                                                        KV_CAMPO(EdtClienteCnpj),
                                                                        KV_CAMPO(EdtClienteCpf),
                                                                        KV_CAMPO(EdtClienteInscricao),
                                                                        KV_CAMPO(EdtClienteEndereco),
                                                                        KV_CAMPO(EdtClienteNumero),
                                                                        KV_CAMPO(EdtClienteBairro),
                                                                        KV_CAMPO(EdtClienteCidade),
                                                                        KV_CAMPO(EdtClienteUf),
                                                                        KV_CAMPO(EdtClienteCep),
                                                                        KV_CAMPO(EdtClienteTelefone),
                                                                        KV_CAMPO(EdtClienteCodigoCidade),
                                                                        KV_CAMPO(EdtClientePais),
                                                                        KV_CAMPO(EdtClienteEmail),
                                                                        KV_CAMPO(EdtClienteBase),
                                                                        KV_CAMPO(ExportarEdtUF),
                                                                        KV_CAMPO(ExportarEdtLocalEmbarq),
                                                                        KV_CAMPO(EdtDeclaNumerodi),
                                                                        KV_CAMPO(EdtDeclaDatadi),
                                                                        KV_CAMPO(EdtDeclaLocal),
                                                                        KV_CAMPO(EdtDeclaUF),
                                                                        KV_CAMPO(EdtDeclaDataDesem),
                                                                        KV_CAMPO(EdtDeclaCodExportador),
                                                                        KV_CAMPO(EdtCodigoFabricante),
                                                                        KV_CAMPO(EdtMotivoContingencia),
                                                                        KV_CAMPO(EdtDataHoraContingencia)};
#undef KV_CAMPO
  return campos;
}

// These names are also the column names of the workstation's transport table: LeLinhaTransporte
// selects them and GravaLinhaTransporte updates them. Renaming a member here changes the SQL, and
// a new entry needs its column in that table.
const std::vector<std::pair<const char*, QString Transporte::*>>& CamposTransporte() {
  using T = Transporte;
#define KV_CAMPO(n) \
  { #n, &T::n }
  static const std::vector<std::pair<const char*, QString T::*>> campos{KV_CAMPO(TransQtde),
                                                                        KV_CAMPO(Placa),
                                                                        KV_CAMPO(Frete),
                                                                        KV_CAMPO(Uf1),
                                                                        KV_CAMPO(Uf2),
                                                                        KV_CAMPO(TransNome),
                                                                        KV_CAMPO(TransMun),
                                                                        KV_CAMPO(TransInsc),
                                                                        KV_CAMPO(TransCgc),
                                                                        KV_CAMPO(TransEspecie),
                                                                        KV_CAMPO(TransNumero),
                                                                        KV_CAMPO(TransPesoBruto),
                                                                        KV_CAMPO(TransPesoLiquido),
                                                                        KV_CAMPO(TransMarca),
                                                                        KV_CAMPO(TransEnd)};
#undef KV_CAMPO
  return campos;
}

// ---------------------------------------------------------------------------
// The register list
// ---------------------------------------------------------------------------

ListaNFCe::ListaNFCe(TZConnection* rede) : rede_(rede) {}

// Runs the query and swaps the whole list in only after every row is read. When the query can't be
// opened it returns false, and the rows, the remembered SQL and the current position stay as they
// were.
bool ListaNFCe::Abre(const QString& sql, const ParametrosSql& parametros) {
  TZQuery c(rede_);
  if (!(parametros.isEmpty() ? AbreConsulta(&c, rede_, sql) : AbreConsultaParametros(&c, rede_, sql, parametros)))
    return false;
  QList<LinhaRegistro> novas;
  novas.reserve(c.RecordCount());
  while (!c.Eof()) {
    LinhaRegistro l;
    // Columns are taken by position, not by name, so the query must give at least these twelve in
    // exactly this order. A select with two of them exchanged would fill the wrong members without
    // an error.
    QString* campos[] = {&l.Recno, &l.Numero,   &l.NotaFiscal, &l.Cliente,  &l.Autorizacao, &l.Empresa,
                         &l.Danfe, &l.Ambiente, &l.TipoNfcNfe, &l.NRegDPEC, &l.DhRegDPEC,   &l.QtTentou};
    for (int i = 0; i < 12; ++i) *campos[i] = c.Fields(i)->AsString();
    novas << l;
    c.Next();
  }
  linhas_ = std::move(novas);
  // Kept so that the same list can be opened again, as ExcluiLinha does after a deletion.
  sql_ = sql;
  parametros_ = parametros;
  // The current row goes back to the first one at each opening, and -1 stands for an empty list,
  // so test it before using it as an index.
  Atual = linhas_.isEmpty() ? -1 : 0;
  return true;
}

// Fills the columns that come from the movement the first time a row is asked for, which spares
// the list's opening one or two queries a row. The index isn't checked here, so it must be a valid
// one.
const LinhaRegistro& ListaNFCe::Calcula(int i) {
  LinhaRegistro& l = linhas_[i];
  if (l.Calculada) return l;
  // Marked before the lookup, so a row with a blank number, or one whose movement no longer
  // exists, is not searched for again at each call.
  l.Calculada = true;
  if (l.Numero.trimmed().isEmpty()) return l;
  // The sale table is tried first and the service orders only when it has no such number. The
  // first table that answers ends the search, and with neither the row's extra fields stay blank.
  for (const QString tabela : {QStringLiteral("venda"), QStringLiteral("os")}) {
    const QStringList m =
        kvschema::Linha(rede_, QStringLiteral("select recno,data,emissao,tiponota,natureza from %1 where empresa=%2 "
                                              "and numero=%3 limit 0,1")
                                   .arg(tabela, q(l.Empresa), q(l.Numero)));
    if (m.isEmpty()) continue;
    l.DataVenda = m.value(1);
    l.DataHoraEmissao = m.value(2);
    l.Natureza = m.value(4);
    // Looking at a row can write to the database: a movement found with another tiponota gets 'E'
    // here. A row that already has it causes no update.
    if (m.value(3) != u"E")
      ExecutaSql(QStringLiteral("update %1 set tiponota='E' where recno=%2").arg(tabela, q(m.value(0))), rede_);
    break;
  }
  return l;
}

// The XML is read by record number when it is needed instead of being carried in each list row.
// The answer is what the database holds now, which may be newer than the list.
QString ListaNFCe::Xml(int i) const {
  return kvschema::Valor(rede_, QStringLiteral("select xmlx from danfe where recno=") + q(linhas_[i].Recno));
}

// ---------------------------------------------------------------------------
// The flow
// ---------------------------------------------------------------------------

FluxoNFCe::FluxoNFCe(bool orientada, nfce::ContextoNFCe* contexto)
    : Lista((contexto ? contexto : &nfce::ContextoPrograma())->rede()),
      Orientada(orientada),
      ctx_(contexto ? contexto : &nfce::ContextoPrograma()),
      rede_(ctx_->rede()),
      local_(ctx_->local()) {}

// An explicit context keeps its own connections; else the session's serve.
FluxoNFCe::FluxoNFCe(const SessaoCaixa& sessao, bool orientada, nfce::ContextoNFCe* contexto)
    : FluxoNFCe(orientada, contexto) {
  // The delegated constructor has already taken the context's connections, or the program's when
  // no context was given. An explicit context stops at the next line, so the session then supplies
  // its settings and user but not its connections.
  sessao_ = sessao;
  if (contexto) return;
  if (sessao.Rede) rede_ = sessao.Rede;
  // Falls back to rede_ and so must come after the line that may replace it: a session with a
  // network connection but no local one uses its own network connection for both.
  local_ = sessao.Local ? sessao.Local : rede_;
  // The list was built on the program's connection by the delegated constructor, so it is made
  // again on the one that finally serves.
  Lista = ListaNFCe(rede_);
}

// Without a session of its own the flow reads the globals at each call, so a setting changed
// meanwhile is seen. Methods that need several values take one copy first, so that they work on a
// single state.
SessaoCaixa FluxoNFCe::Sessao() const { return sessao_ ? *sessao_ : SessaoCaixaDosGlobais(SessaoDoPrograma()); }

// Passes the session on as it is, set or not, so a flow that follows the globals doesn't freeze
// them in the sale it hands over.
VendaNFCe FluxoNFCe::vendaDaSessao() const {
  VendaNFCe v;
  v.Sessao = sessao_;
  return v;
}

// A flow is unattended when it was created so or when the session's settings say so. The second
// test is made at each call, so it follows the settings.
bool FluxoNFCe::Silencioso() const { return Orientada || Sessao().Config.poyntativo; }

// Unattended, the text goes to the log and nobody is asked: a question ("?") is answered "NAO" and
// a notice "OK". Code that asks through this method must therefore treat "NAO" as the choice that
// does nothing.
QString FluxoNFCe::Mensagem(const QString& texto, const QString& titulo, const QString& tipo) {
  if (Silencioso()) {
    ctx_->GravaLog(QStringLiteral("NFCe"), texto);
    return tipo == u"?" ? QStringLiteral("NAO") : QStringLiteral("OK");
  }
  return MostraMensagem(texto, titulo, tipo, 0, clBlack, 0, 0);
}

// A filter that can't be turned into a condition is told to the user and leaves the list
// untouched. False can also mean that the query itself didn't open.
bool FluxoNFCe::Filtra() {
  QString erro;
  const QString cauda = CaudaFiltro(Filtro, &erro);
  if (!erro.isEmpty()) {
    Mensagem(Apelido() + erro, QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  return Lista.Abre(SqlLista(cauda));
}

// Narrows the list to the notes of the loaded movement, which replaces whatever the filter had
// listed. Empresa and Numero must be set already.
void FluxoNFCe::ListaDocumento() { Lista.Abre(SqlListaDocumento(Empresa, Numero)); }

// Deletes a register row after the supervisor's release. An index out of range or a refused
// release returns false with nothing changed and the list not reopened.
bool FluxoNFCe::ExcluiLinha(int i) {
  if (i < 0 || i >= Lista.Quantidade()) return false;
  // A copy, because the list is opened again further down, which replaces its rows while the
  // values are still needed.
  const LinhaRegistro l = Lista.Linha(i);
  const QString detalhe = QStringLiteral("excluído danfe do movimento [") + l.Empresa + u' ' + l.Numero + u']';
  const QString titulo = QStringLiteral("Excluir danfe NFCe"), direito = QStringLiteral("nfceexcluirdanfe");
  const int cor = Sessao().Aparencia.Cor;
  // The release is asked in the flow's own session when it has one, so that it isn't tied to
  // whoever the globals name.
  if (!(sessao_ ? LiberacaoSupervisor(*sessao_, titulo, direito, QString(), 1, cor, 0, detalhe)
                : LiberacaoSupervisor(titulo, direito, QString(), 1, cor, 0, detalhe)))
    return false;
  const QString recusa = ExcluiLinhaNaSituacao(rede_, l, QStringLiteral("a NFC-e"));
  // Opened again before the refusal is told, and after a success too: when another workstation
  // changed the row, the list behind the message already shows its new state.
  Lista.Abre(Lista.UltimoSql());
  if (!recusa.isEmpty()) {
    Mensagem(Apelido() + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  return true;
}

// Deletes the row only while its authorisation state is still the one the list showed. With a
// blank state listed, if another workstation stores an answer before the delete runs, the
// condition matches no row and the count stays 0. Returns an empty text on success, otherwise a
// reason that starts with a comma because the caller puts the user's name before it.
QString ExcluiLinhaNaSituacao(TZConnection* Rede, const LinhaRegistro& L, const QString& Nota) {
  qint64 apagadas = 0;
  try {
    ExecutaLancamento(
        [&] {
          // The state is tested inside the delete itself, which leaves no gap between the test and
          // the deletion. The coalesce lets a null state match the empty text the list read for
          // it.
          apagadas = ExecutaSqlLancamentoContando(
              QStringLiteral("delete from danfe where recno=:r and coalesce(autorizacao,'')=:a"),
              {{QStringLiteral("r"), L.Recno.toLongLong()}, {QStringLiteral("a"), L.Autorizacao}}, Rede);
        },
        Rede);
  } catch (const EDatabaseError& e) {
    return QStringLiteral(", ") + Nota + QStringLiteral(" do movimento [") + L.Numero +
           QStringLiteral("] não foi excluída: ") + e.Message();
  }
  // Zero rows covers both a row whose state changed and one that is already gone; in neither case
  // did this call delete anything.
  if (apagadas == 0)
    return QStringLiteral(", ") + Nota + QStringLiteral(" do movimento [") + L.Numero +
           QStringLiteral("] mudou de situação em outra estação, nada foi excluído !!!");
  return {};
}

// The transport row lives in a table named after the workstation, so two workstations don't
// overwrite each other's quantities. The name is worked out from the session at each call.
QString FluxoNFCe::tabelaTransporte() const { return Sessao().TabelaMaquina(QStringLiteral("dadosnf")); }

void FluxoNFCe::GaranteTransporte() { GaranteLinhaTransporte(local_, tabelaTransporte()); }
void FluxoNFCe::LeTransporte() { Trans = LeLinhaTransporte(local_, tabelaTransporte()); }
void FluxoNFCe::GravaTransporte() { GravaLinhaTransporte(local_, tabelaTransporte(), Trans); }
QStringList FluxoNFCe::NomesTransportadoras() const { return TransportadorasCadastradas(rede_); }

// Puts the registered carrier over Trans and stores the row. The quantity, freight and weights
// already in Trans are kept and saved with it, while an unknown name changes nothing and returns
// false.
bool FluxoNFCe::EscolheTransportadora(const QString& nome) {
  if (!TransportadoraCadastrada(rede_, nome, &Trans)) return false;
  GravaTransporte();
  return true;
}

// Reads the stored row first, so that the quantity, freight and weights that survive are the saved
// ones and not older values in memory. The last read brings the numbers back in the form the
// screen shows.
void FluxoNFCe::LimpaTransportadora() {
  LeTransporte();
  Trans = SemTransportadora(Trans);
  GravaTransporte();
  LeTransporte();
}

// ---------------------------------------------------------------------------
// The transport row and the carriers' register
// ---------------------------------------------------------------------------

namespace {

// A query that can't be opened gives an empty list, the same as one without rows. That is why
// callers chain value(0) calls, which yield blanks instead of failing on a missing row or column.
QList<QStringList> linhasTransporte(TZConnection* c, const QString& sql, const ParametrosSql& p = {}) {
  QList<QStringList> r;
  TZQuery q(c);
  if (!AbreConsultaParametros(&q, c, sql, p)) return r;
  while (!q.Eof()) {
    QStringList l;
    for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->AsString();
    r << l;
    q.Next();
  }
  return r;
}

// Each value is bound as text, so a quote typed in a carrier's name doesn't break the statement.
// Numbers must already be in SQL form, as GravaLinhaTransporte makes them.
void executaTransporte(TZConnection* c, const QString& sql, const ParametrosSql& p = {}) {
  TZQuery q(c);
  q.SQL.SetText(sql);
  for (const ParametroSql& x : p) q.ParamByName(x.Nome)->SetAsString(x.Valor.toString());
  q.ExecSQL();
}

}  // namespace

// The later updates of this table only change what exists and never insert, so without this row
// the volumes and the carrier would be lost without an error. It must run before the first read or
// write of the transport row.
void GaranteLinhaTransporte(TZConnection* local, const QString& tabela) {
  // The row is made where it is read: the workstation's connection.
  if (linhasTransporte(local, QStringLiteral("select count(*) from ") + tabela).value(0).value(0).toInt() == 0)
    executaTransporte(local, QStringLiteral("insert into %1 (transqtde) values ('0')").arg(tabela));
}

Transporte LeLinhaTransporte(TZConnection* local, const QString& tabela) {
  // The column list and the loop further down walk the same CamposTransporte, which is what keeps
  // the positions of the answer in step with the members.
  QStringList nomes;
  for (const auto& [nome, campo] : CamposTransporte()) nomes << QString::fromLatin1(nome);
  const QStringList r =
      linhasTransporte(local, QStringLiteral("select %1 from %2 limit 0,1").arg(nomes.join(u','), tabela)).value(0);
  Transporte t;
  int i = 0;
  // The quantity and weights stored as SQL numbers are shown as the user types
  // them, so that saving the row again reads them back as they were.
  for (const auto& [nome, campo] : CamposTransporte()) {
    // A missing row or column reads as blank here, so the record comes back empty rather than
    // failing.
    const QString v = r.value(i++);
    t.*campo = ColunaNumericaTransporte(nome) ? NumeroTransporteParaTela(v) : v;
  }
  return t;
}

// Writes all the columns of CamposTransporte at once and has no where clause, since the table is
// kept to a single row. The record must be complete: a member left blank blanks its column.
void GravaLinhaTransporte(TZConnection* local, const QString& tabela, const Transporte& t) {
  QStringList sets;
  ParametrosSql p;
  for (const auto& [nome, campo] : CamposTransporte()) {
    const QString n = QString::fromLatin1(nome);
    sets << n + QStringLiteral("=:") + n;
    // A number left blank stays blank (the note's build refuses a blank quantity),
    // never a 0 nobody typed; a text that is no number is kept as typed, for the
    // build to refuse on its field, never stored as 0.
    const NumeroDigitado lido = NumeroDoTransporte(t.*campo, 4);
    // Three tests decide between the number and the typed text: the column holds numbers,
    // something was typed, and it reads as a number. A carrier's name goes in unchanged by the
    // first, a blank weight by the second and "abc" in a weight by the third.
    const bool numero = ColunaNumericaTransporte(nome) && !(t.*campo).trimmed().isEmpty() && lido.Valido;
    p.append({n, numero ? NumeroSql(lido.Valor) : t.*campo});
  }
  executaTransporte(local, QStringLiteral("update %1 set %2").arg(tabela, sets.join(u',')), p);
}

QStringList TransportadorasCadastradas(TZConnection* rede) {
  QStringList n;
  for (const QStringList& r : linhasTransporte(rede, QStringLiteral("select nome from transpor order by nome")))
    n << r.value(0);
  return n;
}

// Looks the carrier up by its full name and fills only what the register knows about it. When it
// isn't found *t is left untouched, and of two carriers with the same name one row is taken.
bool TransportadoraCadastrada(TZConnection* rede, const QString& nome, Transporte* t) {
  const QStringList r = linhasTransporte(rede,
                                         QStringLiteral("select nome,endereco,municipio,placa,uf,uf2,cnpj,"
                                                        "inscricaoestadual from transpor where nome=:nome limit 0,1"),
                                         {{QStringLiteral("nome"), nome}})
                            .value(0);
  if (r.isEmpty()) return false;
  t->TransNome = r.value(0);
  t->TransEnd = r.value(1);
  t->TransMun = r.value(2);
  t->Placa = MaiusculoSemAspas(r.value(3));
  t->Uf1 = r.value(4);
  t->Uf2 = r.value(5);
  t->TransCgc = r.value(6);
  t->TransInsc = r.value(7);
  return true;
}

// Starts from an empty record and copies back what belongs to the load rather than to the carrier.
// A member added to Transporte is therefore cleared unless it is listed here.
Transporte SemTransportadora(const Transporte& t) {
  Transporte s;
  s.TransQtde = t.TransQtde;
  s.Frete = t.Frete;
  s.TransPesoBruto = t.TransPesoBruto;
  s.TransPesoLiquido = t.TransPesoLiquido;
  return s;
}

// ---------------------------------------------------------------------------
// Loading a movement
// ---------------------------------------------------------------------------

bool FluxoNFCe::leCabecalho(QStringList* cab) {
  // Reads the movement's header into a list used by position throughout the load, for example 4
  // natureza, 5 nf, 6 emissao, 7 observacao, 11 modelo, 13 destinatario and 14 cNF. A column added
  // in the middle of the select would shift all the later positions.
  TZQuery c(rede_);
  if (!AbreConsulta(&c, rede_,
                    QStringLiteral("select recno,empresa,data,numero,natureza,nf,emissao,observacao,acrescimototal,"
                                   "maquina,importacao,modelo,vendedor,destinatario,cNF from %1 where numero=%2 and "
                                   "empresa=%3")
                        .arg(Doc.EdtArquivo, q(Numero), q(Empresa))))
    return false;
  // False means the query failed, and the list then keeps its old content. A movement that doesn't
  // exist returns true with an empty list, so a caller that needs the row must test for that as
  // well.
  cab->clear();
  if (!c.IsEmpty())
    for (int i = 0; i < 15; ++i) *cab << c.Fields(i)->AsString();
  return true;
}

// Fills the recipient from the supplier or customer register, then lets the CPF typed at the till
// and the stored recipient complete it. Doc.EdtArquivo, Empresa and Numero must be set, because
// the till's CPF is also written back to the movement.
void FluxoNFCe::leRecipiente(const QString& cliente, const QString& destinatario, bool reenvio) {
  DocumentoNFCe& d = Doc;
  // The movement's prefix decides the register: numbers such as "CP..." or "DF..." have a supplier
  // as the other party, the rest a customer.
  const bool fornecedor = entrada(Numero, {"FR", "DF", "CP", "EI", "CC"});
  const QString campos = fornecedor ? QStringLiteral(
                                          "cgc,cpf,nome,fantasia,fonecomercial,cep,cidade,numero,bairro,atividade,uf,"
                                          "endereco,InscricaoEstadual,pais,email")
                                    : QStringLiteral(
                                          "pais,cgc,cpf,nome,fantasia,fonecomercial,cep,cidade,bairro,uf,numero,"
                                          "endereco,atividade,InscricaoEstadual,email,logradouro");
  // The same text is the select's column list and the index of its answer, so a column can move
  // without touching the code that reads it by name.
  const QStringList nomes = campos.split(u',');
  // The party of the movement's company, as the note's preparation takes it.
  const QStringList r = nfce::ParteDaEmpresaNFCe(
      rede_, fornecedor ? QStringLiteral("fornec") : QStringLiteral("cliente"), campos, cliente, Empresa);
  // A name that isn't in the list gives index -1 and so a blank. Suppliers have no "logradouro"
  // column in their select, which leaves their address to "endereco".
  auto v = [&](const char* n) { return r.value(nomes.indexOf(QLatin1String(n))).trimmed(); };
  const bool achou = !r.isEmpty();
  if (achou) {
    QString base = v("fantasia");
    // Only the first "&" is exchanged: "A&B&C" becomes "A%B&C". This altered name is kept apart
    // from the name shown, and terminaCarga passes it to the ICMS calculation.
    const int e = base.indexOf(u'&');
    if (e >= 0) base[e] = u'%';
    d.EdtClienteBase = base;
    d.EdtClienteRazaoSocial = limpa(v("nome"));
    d.EdtClienteFantasia = limpa(v("fantasia"));
    d.EdtClienteCnpj = v("cgc");
    d.EdtClienteCpf = v("cpf");
    d.EdtClienteEndereco = limpa(LogradouroDestinatario(v("logradouro"), v("endereco")));
    d.EdtClienteNumero = limpa(v("numero"));
    d.EdtClienteBairro = limpa(v("bairro"));
    d.EdtClienteCidade = limpa(v("cidade"));
    d.EdtClienteUf = v("uf");
    d.EdtClienteTelefone = v("fonecomercial");
    d.EdtClienteInscricao = v("InscricaoEstadual");
    d.EdtClienteCep = v("cep");
    // The code is looked up with the city as registered, only trimmed, and not with the cleaned
    // text stored in EdtClienteCidade.
    d.EdtClienteCodigoCidade = ctx_->CodigoMunicipio(d.EdtClienteUf, v("cidade"));
    d.EdtClientePais = fornecedor ? MaiusculoSemAspas(limpa(v("pais"))) : limpa(v("pais"));
    d.EdtClienteEmail = v("email");
    d.Atividade = v("atividade");
  }
  // The consumer's CPF typed at the till, as the workstation's sale header keeps it.
  const SessaoCaixa sessao = Sessao();
  // The lists below are searched for this name as a piece of text. An empty name is found in any
  // text, so the conditions test for it separately; without that test a session with no active
  // system would count as a till.
  const QString sistema = sessao.SistemaAtivo.toUpper();
  const QString comOficina = QStringLiteral("MERCADO,PET,FRENTE DE CAIXA,TEMERI,VIRIR,OFICINA,DURUDUD,BRISVEL");
  const QString semOficina = QStringLiteral("MERCADO,PET,FRENTE DE CAIXA,TEMERI,VIRIR,DURUDUD,BRISVEL");
  // A client found (the list with "Oficina"), a client not found or a supplier
  // not found (the list without it); never a supplier found, whose own document
  // stays. A stored sale sent again never takes it: the header holds the
  // customer at the till now (it is emptied when each sale is stored), and the
  // sale keeps its own recipient (destinatario, below).
  bool cpfDoCaixa;
  if (reenvio) cpfDoCaixa = false;
  else if (fornecedor) cpfDoCaixa = !achou && !sistema.isEmpty() && semOficina.contains(sistema);
  else cpfDoCaixa = !sistema.isEmpty() && (achou ? comOficina : semOficina).contains(sistema);
  if (cpfDoCaixa) {
    // The till's header is read from the workstation's own connection and table. A blank CPF there
    // leaves the recipient exactly as the register gave it.
    const QStringList b = kvschema::Linha(
        local_, QStringLiteral("select cpf,cliente from ") + sessao.TabelaMaquina(QStringLiteral("cfbalcao")));
    if (!b.value(0).trimmed().isEmpty()) {
      d.EdtClienteCpf = b.value(0).trimmed();
      // The typed CPF takes the place of the registered CNPJ, so the recipient isn't left with two
      // documents of different people.
      d.EdtClienteCnpj.clear();
      // A name typed together with the CPF wins, and the registered name stays when none was
      // typed.
      const QString nome = PrimeiroPreenchido(b.value(1), d.EdtClienteRazaoSocial).trimmed();
      d.EdtClienteRazaoSocial = nome;
      d.EdtClienteFantasia = PrimeiroPreenchido(b.value(1), d.EdtClienteFantasia).trimmed();
      // The digits are kept in the movement because the till's header is emptied after the sale. A
      // later re-send finds them in this column, which reaches the method as destinatario.
      if (!d.EdtClienteCpf.isEmpty())
        ExecutaSql(QStringLiteral("update %1 set destinatario=%2 where numero=%3 and empresa=%4")
                       .arg(Doc.EdtArquivo, q(SoNumeros(d.EdtClienteCpf)), q(Numero), q(Empresa)),
                   rede_);
    }
  }
  // The stored recipient only fills a CPF that is still blank, so one from the register or the
  // till isn't replaced.
  if (!destinatario.trimmed().isEmpty() && d.EdtClienteCpf.trimmed().isEmpty())
    d.EdtClienteCpf = SoNumeros(destinatario);
  // A new load shows at least the name it was called with. A re-send leaves the blanks, so the
  // names come from the register alone.
  if (!reenvio) {
    if (d.EdtClienteRazaoSocial.isEmpty()) d.EdtClienteRazaoSocial = cliente;
    if (d.EdtClienteFantasia.isEmpty()) d.EdtClienteFantasia = cliente;
  }
}

// Turns the header row into the document's fields. It must run after numeroDoRegistro, which may
// have corrected the number in the header, and before leFrete and the ICMS calculation, which read
// the CFOP, surcharge and import value set here.
void FluxoNFCe::preencheDocumento(const QStringList& cab) {
  const QString emissao = cab.value(6);
  const QString agora = ctx_->agoraServidor();
  // A movement without an issue moment takes the server's clock, not the workstation's. The exit
  // date is the part before the first blank of the issue moment, so the two agree.
  Doc.EdtDataSaida = emissao.isEmpty() ? agora.left(10) : emissao.section(u' ', 0, 0);
  Doc.EdtDataEmissao = emissao.isEmpty() ? agora.left(16) : emissao;
  // Read again as values and by record number, so the amounts are formatted from numbers and not
  // from the header's text. A null reads as 0 and shows as zero with two decimals.
  const QVariantList valores =
      nfce::LinhaValores(rede_, QStringLiteral("select acrescimototal,importacao from %1 where recno=:r").arg(Doc.EdtArquivo),
                         {{QStringLiteral("r"), cab.value(0)}});
  Doc.EdtAcrescimoTotal = FormatFloat(QStringLiteral("#,##0.00"), valores.value(0).toDouble());
  Doc.EdtImportacao = FormatFloat(QStringLiteral("#,##0.00"), valores.value(1).toDouble());
  Doc.EdtValorImportacao = Doc.EdtImportacao;
  Doc.EdtNumeroNF = cab.value(5);
  Doc.EdtCfop = cab.value(4);
  // A stored code is kept, so that building again doesn't change it, and goes through a number:
  // "00001234" becomes "1234". When it is blank, zero or no number, a random one from 0 to
  // 99999998 is drawn. It is only placed in the document here, not stored in the movement.
  const qint64 cnf = cab.value(14).trimmed().toLongLong();
  Doc.Edt_Cnf = cnf > 0 ? QString::number(cnf) : QString::number(QRandomGenerator::global()->bounded(99999999));
  Doc.EdtNumeroDocumento = cab.value(3);
  Doc.EdtMaquina = cab.value(9);
  Doc.EdtEmpresa = cab.value(1);
  Doc.EdtRecno = cab.value(0);
  // Only these incoming movements show the import panel, and only for them are the items' import
  // values read.
  Doc.ImportacaoVisivel = entrada(Numero, {"CP", "CC", "DF"});
  Doc.ItensImportacao.clear();
  if (Doc.ImportacaoVisivel) {
    // The item order is a column name of the items' table: anything else
    // orders by the code.
    const QString ordem =
        ColunaDeOrdem(rede_, Doc.EdtArquivo + QStringLiteral("det"), Doc.EdtOrdem, QStringLiteral("codigo"));
    // The order column is joined on after arg() has run, so only the table's name passes through
    // the placeholder. The movement and company are bound instead.
    const QString sql =
        QString(QStringLiteral("select codigofornecedor,descricao,vldesconto from %1det where numero=:n and "
                               "empresa=:e and tipo<>'R'") +
                nfce::ForaDaTroca() + QStringLiteral(" order by "))
            .arg(Doc.EdtArquivo);
    const ParametrosSql p{{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}};
    // The discount as the page shows it.
    for (const nfce::LinhaSelect& l : nfce::LinhasSelect(rede_, sql + ordem, p))
      Doc.ItensImportacao << QStringList{l.Texto(0), l.Texto(1), FormatFloat(QStringLiteral("#,##0.00"), l.Numero(2))};
  }
}

// Fills the issuer from the company's register and returns the raw row, because the callers still
// need its last columns: 13 and 14, the accountant's CNPJ and CPF, and 15, the series. An unknown
// company returns an empty list and leaves the issuer's fields blank.
QStringList FluxoNFCe::leEmitente() {
  const QStringList e = kvschema::Linha(
      rede_, QStringLiteral("select cnpj,fantasia,InscricaoEstadual,RazaoSocial,Cidade,SiglaEstado,Endereco,numero,"
                            "complemento,bairro,cep,telefone,recno,SpedContadorCnpj,SpedContadorCpf,serienotafiscal "
                            "from empresa where descricao=") +
                 q(Empresa));
  if (e.isEmpty()) return e;
  Doc.edtEmitCNPJ = e.value(0).trimmed();
  Doc.edtEmitFantasia = limpa(e.value(1));
  const QString ie = e.value(2).trimmed();
  // The word for an exempt company is kept, in upper case, where taking only digits would leave
  // nothing. Any other registration is cut to its digits: "12.345.678-9" becomes "123456789".
  Doc.edtEmitIE = ie.toUpper() == u"ISENTO" ? ie.toUpper() : SoNumeros(ie);
  Doc.edtEmitRazao = limpa(e.value(3));
  Doc.edtEmitCidade = limpa(e.value(4));
  Doc.edtEmitUF = e.value(5).trimmed().toUpper();
  Doc.edtEmitLogradouro = limpa(e.value(6));
  Doc.edtEmitNumero = limpa(e.value(7));
  Doc.edtEmitComp = limpa(e.value(8));
  Doc.edtEmitBairro = limpa(e.value(9));
  Doc.edtEmitCEP = e.value(10).trimmed();
  Doc.edtEmitFone = e.value(11).trimmed();
  Doc.edtEmitCodCidade = ctx_->CodigoMunicipio(Doc.edtEmitUF, e.value(4).trimmed());
  return e;
}

// Sums the freight of the items, including items stored without a company, and sets the two flags
// that depend on the movement. It needs Doc.EdtCfop, since a CFOP beginning with 7 is an export.
// MostrarNotaFiscal calls it on its refusals too, so the document shown still has these values.
void FluxoNFCe::leFrete() {
  const double frete = nfce::NumeroSelect(
      rede_, QString(QStringLiteral("select coalesce(sum(valorfrete),0) from %1det where numero=%2 and tipo<>'R'") +
                     nfce::ForaDaTroca() +
                     QStringLiteral(" and "
                                    "(empresa=%3 or empresa is null)"))
                 .arg(Doc.EdtArquivo, q(Numero), q(Empresa)));
  Doc.EdtFreteValor = FormatFloat(QStringLiteral("#,##0.00"), frete);
  Doc.FreteDosItens = frete > 0;
  Doc.ExportacaoVisivel = Doc.EdtCfop.startsWith(u'7');
}

FluxoNFCe::VolumeMovimento FluxoNFCe::volumeDosItens() const {
  // Transport quantities and weights of the items (exchanged items left out); a
  // product without a stock row weighs its quantity; the quantity is cut to a
  // whole number. A line in a related unit (a box of 12) is one volume a box and
  // weighs the stocked units it holds.
  double qtde = 0, bruto = 0, liquido = 0;
  for (const QVariantList& i : nfce::LinhasValores(
           rede_, QString(QStringLiteral(
                              "select i.qtde,e.peso,e.pesoliquido,e.codigo,i.qtderelacionada from %1det i left join "
                              "estoque e on e.empresa=i.empresa and e.codigo=i.codigo where i.numero=%2 and "
                              "i.empresa=%3 and i.tipo<>'R'") +
                          nfce::ForaDaTroca(QStringLiteral("i")))
                      .arg(Doc.EdtArquivo, q(Numero), q(Empresa)))) {
    const double qi = i.value(0).toDouble();
    // With 2 boxes of 12 and a unit weight of 0.5, the line adds 2 to the volumes and 24 x 0.5 =
    // 12 to the gross weight. A related quantity of 0 or null counts as 1, so ordinary lines weigh
    // just their own quantity.
    const double unidades = qi * (i.value(4).toDouble() > 0 ? i.value(4).toDouble() : 1);
    qtde += qi;
    // The stock's code is blank when the left join found no product. Such a line adds its quantity
    // to the gross weight only: 3 pieces add 3 to gross and nothing to net.
    if (!i.value(3).toString().isEmpty()) {
      bruto += unidades * i.value(1).toDouble();
      liquido += unidades * i.value(2).toDouble();
    } else {
      bruto += unidades;
    }
  }
  // The cut is made on the sum and not on each line: 1.5 and 1.5 give 3 volumes, whereas cutting
  // each line first would give 2. The weights keep their decimals.
  return {TruncaCasas(qtde, 0), bruto, liquido};
}

// Updates only the three volume columns, so the carrier stays as it was. The row must exist
// already, which iniciaCarga sees to.
void FluxoNFCe::gravaVolumeDosItens(const VolumeMovimento& v) {
  ExecutaSql(QStringLiteral("update %1 set transqtde=%2,transpesobruto=%3,TransPesoLiquido=%4")
                 .arg(tabelaTransporte(), NumeroSql(v.Qtde), NumeroSql(v.Bruto), NumeroSql(v.Liquido)),
             local_);
}

// Appends to the observations instead of replacing them, so the order of the calls is the order of
// the lines in the note. With the setting on, a seller that isn't found still gets a line, with
// the telephone blank.
void FluxoNFCe::observacoesDoCabecalho(const QStringList& cab) {
  if (!cab.value(7).isEmpty()) Doc.MemoObservacao << cab.value(7);
  if (ConfigRedeAtiva(QStringLiteral("nfeexibirvendedorobs"), QString(), rede_)) {
    // The seller of the movement's company.
    const QString fone = nfce::ParteDaEmpresaNFCe(rede_, QStringLiteral("vendedor"), QStringLiteral("fonecomercial"),
                                                  cab.value(12), Empresa, QStringLiteral("nome"))
                             .value(0);
    Doc.MemoObservacao << QStringLiteral("Vendedor:") + cab.value(12) + QStringLiteral(" Tel:") + fone;
  }
}

// Returns the register's row (record number and note number), or an empty list when the movement
// has no consumer note. *cab may be changed on the way, so whatever uses the note number must come
// after this call.
QStringList FluxoNFCe::numeroDoRegistro(QStringList* cab) {
  // The note number of the register wins over the movement's: its note's row,
  // not an earlier note the authority did not authorise.
  const QStringList reg = kvschema::Linha(
      rede_, QStringLiteral("select recno,notafiscal from danfe where empresa=%1 and numero=%2 and tiponfcnfe='NFC'")
                     .arg(q(Empresa), q(Numero)) +
                 nfce::OrdemDasNotasDoMovimento() + QStringLiteral(" limit 1"));
  // A register row without a number says nothing about the note, and the movement's own number
  // then stays.
  if (!reg.isEmpty() && !reg.value(1).trimmed().isEmpty()) {
    const QString nf = NumeroNotaMovimento(reg.value(1).trimmed().toLongLong());
    if (cab->value(5) != nf) {
      ExecutaSql(QStringLiteral("update %1 set nf=%2 where empresa =%3 and numero=%4")
                     .arg(Doc.EdtArquivo, q(nf), q(Empresa), q(Numero)),
                 rede_);
      // The header is read again after the update, so position 5 holds the number now stored and
      // preencheDocumento doesn't show the old one.
      leCabecalho(cab);
    }
  }
  return reg;
}

// Must be the first step of a load: it drops everything of the previous movement, including the
// volume a re-send had kept, and sets the table, company and number the other steps query with.
// The filter also takes this company, so a list opened later starts from it.
void FluxoNFCe::iniciaCarga(const QString& empresa, const QString& numero, const QString& ordem) {
  Doc = DocumentoNFCe();
  volume_.reset();
  // The movement's table as the till reads it: a DAV ("DAV" and ten digits, no
  // "OS" in it) and a service order live in "os", every other kind in "venda".
  Doc.EdtArquivo = cxnotafiscal::TabelaDoMovimento(numero.trimmed().toUpper());
  Doc.EdtOrdem = ordem;
  Empresa = empresa;
  Numero = numero;
  Filtro.Empresa = empresa;
  GaranteTransporte();
}

// Closes a load. It needs the document filled and the recipient read, because the ICMS calculation
// receives the surcharge, the import value and the customer's base name from Doc.
void FluxoNFCe::terminaCarga(const QStringList& emitente) {
  leFrete();
  Doc.EdtHoraSaida = RelogioDaLoja(rede_).toString(QStringLiteral("hh:mm"));
  // A movement whose note is issued keeps the ICMS its note states (written
  // back when it was authorised): loaded to print it again, the values are not
  // worked out again from the options and registers as they are now.
  if (!nfce::NotaEmitida(rede_, Empresa, Numero))
    CalculaIcmsMovimento(Sessao().Config, Doc.EdtArquivo + QStringLiteral("det"), Doc.EdtClienteBase, Empresa, Numero,
                         ValorDaTela(Doc.EdtAcrescimoTotal).Valor, ValorDaTela(Doc.EdtValorImportacao).Valor,
                         QString(), rede_);
  // The status filter is cleared and the list now holds just this movement's notes.
  // MostrarNotaFiscal depends on that when it takes the first row's XML afterwards.
  Filtro.Status.clear();
  ListaDocumento();
  // The accountant's CNPJ is preferred and the CPF serves when it is blank. Only the digits are
  // kept, and with neither the list of those allowed to get the XML isn't changed.
  const QString contador = SoNumeros(PrimeiroPreenchido(emitente.value(13), emitente.value(14)));
  if (!contador.isEmpty()) Doc.LboxCpjCnpjAutXml = QStringList{contador};
}

// Loads a movement for the screen or the till and tells the caller what to do next. Pronta becomes
// true only when the load got to its end without a refusal; the early returns leave it unset, so
// test it as well as Acao.
FluxoNFCe::Carga FluxoNFCe::MostrarNotaFiscal(const QString& chamador, const QString& empresa, const QString& numero,
                                              const QString& cliente, const QString& ordem, bool mostraModal,
                                              const QString& observacao) {
  Carga resultado;
  // The tax-burden table of the company's state.
  const QString uf =
      kvschema::Valor(rede_, QStringLiteral("select siglaestado from empresa where descricao=") + q(empresa)).trimmed();
  // Left out when unattended. A company without a state has no table to bring in.
  if (!uf.isEmpty() && !Silencioso()) ctx_->ImportaTabelaIBPTax(uf);
  MostraModal = mostraModal;
  iniciaCarga(empresa, numero, ordem);
  // Stored before the row is read, so that Trans starts with this movement's quantity and weights
  // and not with those of the movement loaded before it.
  gravaVolumeDosItens(volumeDosItens());
  LeTransporte();
  QStringList cab;
  if (!leCabecalho(&cab)) {
    resultado.Acao = AcaoFinal::Fechar;
    return resultado;
  }
  observacoesDoCabecalho(cab);
  // The header may be read again in here, so this stands before preencheDocumento. The seller's
  // and header's observations are already in the list, and the caller's own text follows them.
  const QStringList reg = numeroDoRegistro(&cab);
  if (!observacao.isEmpty()) Doc.MemoObservacao << observacao;
  preencheDocumento(cab);
  const SessaoCaixa sessao = Sessao();
  // False in two cases: unattended selling, or a till that issues at the end of the sale, unless
  // the caller is "EstoqueSaida". For example, a till with that setting on gives false, and the
  // same till opened through "EstoqueSaida" gives true.
  PreviaOffline = !((chamador.compare(QLatin1String("EstoqueSaida"), Qt::CaseInsensitive) != 0 &&
                     SistemaDeCaixa(sessao.SistemaAtivo, false) && sessao.Config.emitirnfcefinalvenda) ||
                    sessao.Config.poyntativo);
  // Loaded before the contingency reason and moment are copied below, since both come from this
  // company's settings.
  ctx_->LeConfigFiscalNFCe(empresa);
  // The company's contingency reason and moment in the screen's two boxes: a
  // company left offline (by the till, say) builds its next note offline with
  // them, where the empty boxes refused it.
  Doc.EdtMotivoContingencia = ctx_->ConfigNFCe.MotivoContingencia;
  Doc.EdtDataHoraContingencia = TextoMomentoContingencia(ctx_->ConfigNFCe.DataHoraContingencia);
  const QStringList e = leEmitente();
  leRecipiente(cliente, cab.value(13), false);
  // The model of an XML already issued for the movement, then the movement's own.
  const QStringList mov = kvschema::Linha(
      rede_, QStringLiteral("select serie,modelo from %1 where recno=%2").arg(Doc.EdtArquivo, q(Doc.EdtRecno)));
  // A movement with a register row is checked by the model inside its stored XML. Without a
  // register row there is no XML to compare, and only the movement's own model counts.
  if (!reg.isEmpty()) {
    QString modelo = cab.value(11).trimmed();
    ExtractBetweenTags(kvschema::Valor(rede_, QStringLiteral("select xmlx from danfe where recno=") + q(reg.value(0))),
                       QStringLiteral("<mod>"), QStringLiteral("</mod>"), modelo);
    if (modelo != u"65") {
      Mensagem(Apelido() +
                   QStringLiteral(", impossivél gerar a NFCe modelo 65 pois este movimento está associado "
                                  "ao xml de modelo ") +
                   modelo + QStringLiteral(", impossível gerar a nota!"),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      // This refusal also switches off create and send, because the movement already belongs to a
      // note of another model. The refusal below only returns without marking the load ready.
      CriarEnviarHabilitado = false;
      leFrete();
      return resultado;
    }
  }
  // A blank model is accepted, so a movement that never had one can still become a consumer note.
  if (!mov.value(1).trimmed().isEmpty() && mov.value(1).trimmed() != u"65") {
    Mensagem(Apelido() + QStringLiteral(", para esta opção somente será possível gerar notas de modelo 65, volte "
                                        "ao movimento e verifique!"),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    leFrete();
    return resultado;
  }
  // The series of the company when the movement has none.
  bool problema = false;
  // A company without a series doesn't stop the load at once. The problem is remembered and the
  // document is finished, and the load ends further down with the order to close.
  if (mov.value(0).trimmed().isEmpty()) {
    const QString serie = e.value(15).trimmed();
    if (!serie.isEmpty()) {
      nfce::PreencheVaziaNoMovimento(rede_, Doc.EdtArquivo, "serie", serie, empresa, numero);
    } else {
      Mensagem(Apelido() + QStringLiteral(", é necessário definir na configuração de empresa a série da nota para "
                                          "que seja preenchido automaticamente, caso isso não seja feito a "
                                          "mensagem continuará aparecendo. Ou defina a série antes de gerar a "
                                          "nota!"),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      problema = true;
    }
  }
  // Also opens the list of the movement's notes, which the XML comparison below reads, so it can't
  // be moved after it.
  terminaCarga(e);
  if (!sessao.Config.ImpressoraNotaConsumidor.trimmed().isEmpty())
    DefinirImpressora(sessao.Config.ImpressoraNotaConsumidor);
  // The numeric code and number of an XML already issued go back to the movement.
  if (Lista.Quantidade() > 0) {
    const QString xml = Lista.Xml(0);
    QString cnfXml, nnfXml;
    ExtractBetweenTags(xml, QStringLiteral("<cNF>"), QStringLiteral("</cNF>"), cnfXml);
    ExtractBetweenTags(xml, QStringLiteral("<nNF>"), QStringLiteral("</nNF>"), nnfXml);
    // Without an XML, or with one whose code is missing or zero, neither the code nor the number
    // is touched. The number is compared only inside this test.
    if (cnfXml.toLongLong() > 0) {
      // Compared as numbers: "00001234" in the XML and "1234" in the document are the same code
      // and cause no update. A real difference is settled in favour of the XML, since that is the
      // note already built.
      if (cnfXml.toLongLong() != Doc.Edt_Cnf.toLongLong()) {
        Doc.Edt_Cnf = QString::number(cnfXml.toLongLong());
        ExecutaSql(
            QStringLiteral("update %1 set cnf=%2 where recno=%3").arg(Doc.EdtArquivo, q(Doc.Edt_Cnf), q(Doc.EdtRecno)),
            rede_);
      }
      if (nnfXml.toLongLong() != Doc.EdtNumeroNF.toLongLong()) {
        Doc.EdtNumeroNF = NumeroNotaMovimento(nnfXml.toLongLong());
        ExecutaSql(QStringLiteral("update %1 set nf=%2 where recno=%3")
                       .arg(Doc.EdtArquivo, q(Doc.EdtNumeroNF), q(Doc.EdtRecno)),
                   rede_);
      }
    }
  }
  if (problema) {
    Mensagem(Apelido() +
                 QStringLiteral(", foi encontrado problemas com a configuração não será possivél gerar a "
                                "nota, verifique e volte a tentar! Segue número do movimento gerado: ") +
                 numero,
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    resultado.Acao = AcaoFinal::Fechar;
    return resultado;
  }
  // The tests below run in order of priority. The note's own screen and "EstoqueSaida" get no
  // automatic action even at a till that issues when the sale ends. "CxNotaFiscal", or such a
  // till, goes on to create and send, and only what remains may open as a modal screen.
  resultado.Pronta = true;
  // What follows, by the caller.
  if (chamador.compare(QLatin1String("NotaFiscalEletronicaConsumidor"), Qt::CaseInsensitive) == 0 ||
      chamador.compare(QLatin1String("EstoqueSaida"), Qt::CaseInsensitive) == 0)
    resultado.Acao = AcaoFinal::Nenhuma;
  else if (chamador.compare(QLatin1String("CxNotaFiscal"), Qt::CaseInsensitive) == 0 ||
           (SistemaDeCaixa(sessao.SistemaAtivo, true) && sessao.Config.emitirnfcefinalvenda))
    resultado.Acao = AcaoFinal::CriarEnviar;
  else if (mostraModal) resultado.Acao = AcaoFinal::MostrarModal;
  return resultado;
}

// Loads a stored sale to send it again without the screen's steps: it shows no message of its own,
// doesn't check the model or series, and doesn't read the fiscal settings. Returns false when the
// header can't be read or the movement isn't there.
bool FluxoNFCe::CarregaVendaReenvio(const QString& empresa, const QString& numero, const QString& cliente,
                                    const QString& ordem) {
  iniciaCarga(empresa, numero, ordem);
  // The note goes out with this movement's own volume, whatever the
  // workstation's row holds from the last movement loaded there.
  volume_ = volumeDosItens();
  // The work row belongs to the workstation's screen and till: a context of its
  // own (the background re-send) leaves it to them.
  if (!ctx_->proprio()) gravaVolumeDosItens(*volume_);
  // In a context of its own the quantities read here may be another movement's, as the row wasn't
  // updated. The volume_ set above holds the right ones.
  LeTransporte();
  QStringList cab;
  // An empty header is refused here, unlike in MostrarNotaFiscal, because the next line uses its
  // record number directly.
  if (!leCabecalho(&cab) || cab.isEmpty()) return false;
  TotalTroca = nfce::NumeroSelect(rede_, QStringLiteral("select totaltroca from %1 where recno=%2").arg(Doc.EdtArquivo, q(cab[0])));
  observacoesDoCabecalho(cab);
  numeroDoRegistro(&cab);
  // The header's observation stands in for the extra line, so it is listed twice.
  if (!cab.value(7).isEmpty()) Doc.MemoObservacao << cab.value(7);
  preencheDocumento(cab);
  const QStringList e = leEmitente();
  // The recipient the movement keeps, read from its own table: a DAV's or a
  // service order's is in "os", where "venda" holds no row of its number.
  leRecipiente(cliente, cab.value(13), true);
  terminaCarga(e);
  return true;
}

// Gives the key of the movement's note with its state in upper case, for example key "123" and
// state "ok" as "123(OK)". A blank state leaves empty brackets, and a note without a key gives an
// empty text.
QString FluxoNFCe::ChaveDanfeDocumento(const QString& empresa, const QString& numero) {
  const QStringList r = kvschema::Linha(
      rede_, QStringLiteral("select danfe,autorizacao from danfe where tiponfcnfe='NFC' and empresa=%1 and numero=%2")
                     .arg(q(empresa), q(numero)) +
                 nfce::OrdemDasNotasDoMovimento() + QStringLiteral(" limit 1"));
  if (r.isEmpty() || r.value(0).trimmed().isEmpty()) return {};
  return r.value(0).trimmed() + u'(' + r.value(1).toUpper() + u')';
}

// ---------------------------------------------------------------------------
// Printer of the DANFE
// ---------------------------------------------------------------------------

void FluxoNFCe::DefinirImpressora(const QString& nome) {
  // The choice is this process's current printer for the consumer note; the
  // system's default printer is never touched. A context of its own (off the main
  // thread, unattended) leaves the process's choice alone.
  if (ctx_->proprio()) {
    // This branch doesn't mark a printer as chosen, so RestaurarImpressora has nothing to undo for
    // such a context.
    ImpressoraNota = nome.trimmed();
    ctx_->DanfeNFCe().Impressora = ImpressoraNota;
    return;
  }
  // The choice stays the flow's: the program's chosen printer is left alone.
  const EscolhaImpressora e = MontaEscolhaImpressora();
  // The search is made in upper case against the list of printers. With a blank name the one in
  // the settings is looked for, and a name not in the list gives -1, which leaves the current
  // printer selected.
  const int indice =
      e.Nomes.indexOf(PrimeiroPreenchido(nome, Sessao().Config.ImpressoraNotaConsumidor).trimmed().toUpper());
  // Remembered only at the first choice. Choosing printer A and then B must still go back to the
  // one from before A, which a second save would replace with A.
  if (!impressoraDefinida_) indiceAnterior_ = kv::impressao::IndiceAtual();
  impressoraDefinida_ = true;
  if (indice >= 0) kv::impressao::DefineIndiceAtual(indice);
  ImpressoraNota = nome.trimmed();
  ctx_->DanfeNFCe().Impressora = ImpressoraNota;
}

// Undoes the choice once: a second call, or one without an earlier choice, does nothing. A
// negative index means no printer was selected before, so there is none to go back to.
void FluxoNFCe::RestaurarImpressora() {
  if (!impressoraDefinida_) return;
  impressoraDefinida_ = false;
  if (indiceAnterior_ >= 0) kv::impressao::DefineIndiceAtual(indiceAnterior_);
}

// ---------------------------------------------------------------------------
// Referenced documents
// ---------------------------------------------------------------------------

QString FluxoNFCe::IncluiReferencia(const Referencia& r) {
  // The table is made at its first use: a select that can't run is taken as a missing table. This
  // stands before the posting, so the insert finds the table there.
  if (!ExisteArquivoMySql(rede_, QStringLiteral("select recno from nfeconhecimento limit 0,1")))
    if (GenericoDb) GenericoDb->CriaNfeConhecimento(nullptr, rede_);
  const QString chave = nfcetela::ChaveReferenciaDigitada(r.Chave);
  // The check and the insert in one posting, the check a locking read: the same
  // key or note added at another workstation meanwhile waits for this one or is
  // seen here, never stored twice. A key or a paper note is looked for in every
  // movement of the company; a producer's note or a coupon is stored without
  // that test, repeats included.
  // A paper note's month comes from the panel that asks "mm/aa"; a producer's
  // from the one that asks AAMM.
  const bool papel = r.Tipo != u"Produtor" && r.Tipo != u"Cupom";
  // Stays empty when no repeat is to be looked for, and the search inside the posting is then left
  // out. A typed key takes precedence over the paper note's number, so only one of the two is
  // searched.
  QString porOnde;
  ParametrosSql busca{{QStringLiteral("empresa"), Empresa}};
  if (!chave.isEmpty()) {
    porOnde = QStringLiteral("chvacesso=:valor");
    busca.append({QStringLiteral("valor"), chave});
  } else if (!r.NumeroNF.trimmed().isEmpty() && r.Tipo != u"Produtor" && r.Tipo != u"Cupom") {
    const nfcetela::BuscaNotaPapel papel = nfcetela::NotaPapelJaReferenciada(r.NumeroNF, r.Serie, r.Modelo, r.Cnpj);
    porOnde = papel.Condicao;
    for (const auto& [nome, valor] : papel.Valores) busca.append({nome, valor});
  }
  // And under the movement's row, locked: a movement another workstation
  // deleted since the note was read takes no row (it would be stored under no
  // movement, its key refused to every later movement of the company).
  bool repetida = false, movimentoExcluido = false;
  // The block reports through the two flags, and they are set again at its start, so if it were
  // run a second time an earlier result would not remain. Leaving it early means that nothing is
  // inserted.
  ExecutaLancamento(
      [&] {
        repetida = false;
        movimentoExcluido = !nfce::MovimentoTravado(rede_, Doc.EdtArquivo, Empresa, Numero);
        if (movimentoExcluido) return;
        if (!porOnde.isEmpty()) {
          TZQuery q(rede_);
          AbreConsultaParametros(&q, rede_,
                                 QStringLiteral("select recno from nfeconhecimento where ") + porOnde +
                                     QStringLiteral(" and Empresa=:empresa limit 1 for update"),
                                 busca);
          repetida = !q.IsEmpty();
          if (repetida) return;
        }
        // The typed values bound, each stored as typed, the key as the check
        // above looked for it (without the blanks or dots of its groups).
        ExecutaSqlLancamento(
            QStringLiteral("insert into nfeconhecimento (numero,empresa,tipo,chvacesso,serie,numeronf,modelo,"
                           "uf,mesemis,cnpj,inscestadual,numecf,numcoo) values (:numero,:empresa,:tipo,"
                           ":chave,:serie,:nf,:modelo,:uf,:mes,:cnpj,:ie,:ecf,:coo)"),
            {{QStringLiteral("numero"), Numero},
             {QStringLiteral("empresa"), Empresa},
             {QStringLiteral("tipo"), r.Tipo},
             {QStringLiteral("chave"), chave},
             {QStringLiteral("serie"), r.Serie},
             {QStringLiteral("nf"), r.NumeroNF},
             {QStringLiteral("modelo"), r.Modelo},
             {QStringLiteral("uf"), r.Uf},
             {QStringLiteral("mes"), papel ? nfcetela::MesEmissaoDigitadoMmAa(r.MesEmissao) : r.MesEmissao},
             {QStringLiteral("cnpj"), r.Cnpj},
             {QStringLiteral("ie"), r.Ie},
             {QStringLiteral("ecf"), r.Ecf},
             {QStringLiteral("coo"), r.Coo}},
            rede_);
      },
      rede_);
  // A deleted movement is told first, since in that case the search for a repeat wasn't made. An
  // empty answer means the reference was stored.
  if (movimentoExcluido) return nfcetela::TextoMovimentoExcluido(Numero, QStringLiteral("nada foi gravado"));
  if (repetida) return QStringLiteral(", Este registro já foi inserido!");
  return {};
}

// Adds the fiscal coupons of a period's sales as references and returns how many. 0 has two
// meanings that Recusa separates: with a text the request was refused, and without one the period
// has no coupon. Recusa may be null.
int FluxoNFCe::IncluiCuponsPeriodo(const QString& modelo, const QString& inicio, const QString& fim, QString* Recusa) {
  if (Recusa) Recusa->clear();
  QVariant de, ate;
  if (const QString recusa = nfcetela::DiasDoPeriodoDosCupons(inicio, fim, de, ate); !recusa.isEmpty()) {
    if (Recusa) *Recusa = recusa;
    return 0;
  }
  // Read before the posting starts, so the movement's lock is held only for the inserts. Sales
  // without a coupon number are left out, and the rest go in by date and then by record.
  const QList<nfce::LinhaSelect> cupons = nfce::LinhasSelect(
      rede_,
      QStringLiteral("select cupomfiscal from venda where empresa=:empresa and data between :inicio and :fim and "
                     "tipo='1' and cupomfiscal<>'' order by data,recno"),
      {{QStringLiteral("empresa"), Empresa},
       {QStringLiteral("inicio"), de},
       {QStringLiteral("fim"), ate}});
  // The period's rows are stored together or not at all, under the movement
  // still there (locked): one another workstation deleted since the note was
  // read takes none.
  bool movimentoExcluido = false;
  ExecutaLancamento(
      [&] {
        movimentoExcluido = !nfce::MovimentoTravado(rede_, Doc.EdtArquivo, Empresa, Numero);
        if (movimentoExcluido) return;
        for (const nfce::LinhaSelect& c : cupons)
          ExecutaSqlLancamento(
              QStringLiteral("insert into nfeconhecimento (empresa,numero,modelo,numecf,tipo,numcoo) values "
                             "(:empresa,:numero,:modelo,'001','Cupom',:coo)"),
              {{QStringLiteral("empresa"), Empresa},
               {QStringLiteral("numero"), Numero},
               {QStringLiteral("modelo"), modelo},
               {QStringLiteral("coo"), c.Texto(0)}},
              rede_);
      },
      rede_);
  if (movimentoExcluido) {
    if (Recusa) *Recusa = nfcetela::TextoMovimentoExcluido(Numero, QStringLiteral("nenhum cupom foi incluído"));
    return 0;
  }
  // Equal to the number of rows stored, since the posting takes all of them or none.
  return int(cupons.size());
}

// Each row begins with the record number, which ExcluiReferencia needs, so the columns asked for
// start at position 1 while nomes starts at 0.
QList<QStringList> FluxoNFCe::Referencias(const QString& colunas, QStringList* nomes) const {
  if (nomes) {
    nomes->clear();
    // The title is the last word of each column: "numeronf Nota" gives "Nota", and a plain "serie"
    // gives itself. As the text is split at commas, an expression with a comma inside would yield
    // wrong titles.
    for (const QString& c : colunas.split(u',')) *nomes << c.section(QLatin1Char(' '), -1);
  }
  return kvschema::Linhas(rede_, QStringLiteral("select recno,%1 from nfeconhecimento where numero=%2 and empresa=%3")
                                     .arg(colunas, q(Numero), q(Empresa)));
}

void FluxoNFCe::ExcluiReferencia(const QString& recno) {
  ExecutaSql(QStringLiteral("delete from nfeconhecimento where recno=") + q(recno), rede_);
}

// For callers without a session: takes the globals as they are at this moment and goes on as the
// other form.
AberturaNFCeVenda PreparaAberturaNFCeVenda(const QString& numero, const QString& empresa, const QString& tabela) {
  return PreparaAberturaNFCeVenda(SessaoCaixaDosGlobais(SessaoDoPrograma()), numero, empresa, tabela);
}

// Readies a sale for its consumer note: reads the header, gives it the number its register row
// already has, adjusts the items and only then checks the settings, so the check sees the adjusted
// items. Pode carries the result of that check.
AberturaNFCeVenda PreparaAberturaNFCeVenda(const SessaoCaixa& sessao, const QString& numero, const QString& empresa,
                                           const QString& tabela) {
  TZConnection* rede = sessao.Rede ? sessao.Rede : nfce::ContextoPrograma().rede();
  AberturaNFCeVenda a;
  // Without a table from the caller (the movement screen's button), the one
  // the till's dialog and the NFC-e screen read: a DAV lives in "os" too.
  const QString t = tabela.isEmpty() ? cxnotafiscal::TabelaDoMovimento(numero.trimmed().toUpper()) : tabela;
  const QStringList d = kvschema::Linha(
      rede, QStringLiteral("select recno,nf,natureza,cliente,empresa,numero from %1 where empresa=%2 and "
                           "numero=%3")
                .arg(t, q(empresa), q(numero)));
  // A movement that isn't found leaves these fields blank and skips the number below; the
  // adjustment and the check still run with the number and company given.
  a.Natureza = d.value(2);
  a.Cliente = d.value(3);
  a.NotaFiscal = movfiscal::NumeroFiscal(d.value(1));
  // Only an existing movement without a number looks in the register. One that has a number keeps
  // it.
  if (!d.isEmpty() && d.value(1).trimmed().isEmpty()) {
    const QString nf = SoNumeros(kvschema::Valor(
        rede,
        // Its own NFC-e's row only: the register row of an NF-e of the sale (one
        // cancelled with the sale kept) holds no number of its consumer note.
        QStringLiteral("select notafiscal from danfe where empresa=%1 and numero=%2 and tiponfcnfe='NFC'")
                .arg(q(empresa), q(numero)) +
            nfce::OrdemDasNotasDoMovimento() + QStringLiteral(" limit 1")));
    if (!nf.isEmpty()) {
      // On the row read, in its own table (a DAV lives among the service orders):
      // another table's row of that record number is another movement. Only
      // while the movement still has none: a number another workstation gave it
      // since it was read stays, and is the one shown.
      const ParametrosSql linha{{QStringLiteral("nf"), CompletaZeros(nf.toLongLong(), 6)},
                                {QStringLiteral("recno"), d.value(0)}};
      // The count of changed rows tells who gave the number. For a register number 1234, one row
      // means that 001234 was stored and 00001234 is shown. No row means the movement got a number
      // meanwhile, and that one is read and shown.
      if (ExecutaSqlLancamentoContando(
              QStringLiteral("update %1 set nf=:nf where recno=:recno and coalesce(trim(nf),'')=''").arg(t), linha,
              rede) > 0)
        a.NotaFiscal = CompletaZeros(nf.toLongLong(), 8);
      else
        a.NotaFiscal = movfiscal::NumeroFiscal(
            kvschema::Valor(rede, QStringLiteral("select nf from %1 where recno=%2").arg(t, q(d.value(0)))));
    }
  }
  AjustaFiscalItensVenda(empresa, numero);
  // The items' progress window ends before the check, whose findings it would
  // otherwise cover.
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  a.Pode = VerificaConfiguracaoNFCe(empresa, numero, true);
  return a;
}

}  // namespace nfcetela

namespace {
// Held inside a function so that it is built at its first use. An installer that runs early in the
// start-up can't find it unbuilt.
AberturaTransportadora& aberturaTransportadora() {
  static AberturaTransportadora a;
  return a;
}
}  // namespace

// A later call replaces what was installed before. Until the first call the getter below gives a
// default-built value, so test it before use.
void DefineEdicaoTransportadora(AberturaTransportadora a) { aberturaTransportadora() = std::move(a); }
const AberturaTransportadora& EdicaoTransportadora() { return aberturaTransportadora(); }

namespace {
// The same arrangement for the certificate's editor, held separately so that either one can be
// installed without the other.
AberturaCertificadoDigital& aberturaCertificado() {
  static AberturaCertificadoDigital a;
  return a;
}
}  // namespace

void DefineEdicaoCertificadoDigital(AberturaCertificadoDigital a) { aberturaCertificado() = std::move(a); }
const AberturaCertificadoDigital& EdicaoCertificadoDigital() { return aberturaCertificado(); }
