/*
 * Drives the work behind an NF-e screen: listing notes, keeping the transport row, and storing
 * referenced documents, authorised XML readers and pickup or delivery places. Doc is the shared
 * state, and the reference and place methods take the movement's key from it, so it must be filled
 * before they are called. Movement data goes through rede_, while the transport row goes through
 * local_. Inserts of references and places run inside ExecutaLancamento and first check that the
 * movement still exists. Refusals either come back as text, where an empty string means success,
 * or are shown through Mensagem.
 */
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/DanfeNFe.h"

#include <QDate>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfetela {

// ---------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------

namespace sql {

QList<QStringList> Linhas(TZConnection* c, const QString& texto, const ParametrosSql& p) {
  return LinhasComParametros(c, texto, p);
}

// No row gives an empty list, not an error, so callers test isEmpty() or read with value(n), which
// yields an empty string past the end.
QStringList Linha(TZConnection* c, const QString& texto, const ParametrosSql& p) {
  const QList<QStringList> l = Linhas(c, texto, p);
  return l.isEmpty() ? QStringList() : l.first();
}

// An empty result means either that no row was found or that the first column was empty. The
// existence checks below therefore select recno, so that empty can be read as "no such row".
QString Valor(TZConnection* c, const QString& texto, const ParametrosSql& p) { return Linha(c, texto, p).value(0); }

// The order of the arguments changes here: the connection comes first in this namespace and last
// in ExecutaSqlLancamento.
void Executa(TZConnection* c, const QString& texto, const ParametrosSql& p) { ExecutaSqlLancamento(texto, p, c); }

}  // namespace sql

namespace {

// The names must match the :empresa and :numero placeholders of the statements. Callers append
// further parameters to the returned list when their condition needs them.
ParametrosSql doMovimento(const QString& empresa, const QString& numero) {
  return {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}};
}

}  // namespace

// ---------------------------------------------------------------------------
// The document's fields
// ---------------------------------------------------------------------------

const std::vector<std::pair<const char*, QString DocumentoNFe::*>>& CamposTextoNFe() {
  // Built once, on the first call, and then shared by reference. Each entry ties a field name to a
  // member pointer, so code can walk the text fields by name without a list of its own.
  static const std::vector<std::pair<const char*, QString DocumentoNFe::*>> campos = [] {
    std::vector<std::pair<const char*, QString DocumentoNFe::*>> c;
    // The shared fields come first, and their member pointers must convert to DocumentoNFe ones. A
    // field added to the shared list therefore appears here without further change.
    for (const auto& [nome, campo] : nfcetela::CamposTexto()) c.emplace_back(nome, campo);
    using D = DocumentoNFe;
    const std::pair<const char*, QString D::*> proprios[] = {
        {"edtBaseCalcIcms", &D::edtBaseCalcIcms},
        {"edtValoricms", &D::edtValoricms},
        {"EdtBaseCalcIcmsSt", &D::EdtBaseCalcIcmsSt},
        {"edtValoricmsSt", &D::edtValoricmsSt},
        {"EdtValorIPI", &D::EdtValorIPI},
        {"EdtTotalNota", &D::EdtTotalNota},
        {"EdtFreteValorComplementar", &D::EdtFreteValorComplementar},
        {"EdtClienteSuframa", &D::EdtClienteSuframa},
        {"EdtDestIdDest", &D::EdtDestIdDest},
        {"ExportarEdtUFSaida", &D::ExportarEdtUFSaida},
        {"ExportarEdtLocalSaida", &D::ExportarEdtLocalSaida},
        {"EdtDrawback", &D::EdtDrawback}};
    c.insert(c.end(), std::begin(proprios), std::end(proprios));
    return c;
  }();
  return campos;
}

// ---------------------------------------------------------------------------
// The flow
// ---------------------------------------------------------------------------

FluxoNFe::FluxoNFe(std::optional<SessaoCaixa> sessao)
    : Lista(nullptr),
      sessao_(sessao ? *sessao : SessaoCaixaDosGlobais(SessaoDoPrograma())),
      rede_(sessao_.Rede),
      local_(sessao_.Local ? sessao_.Local : rede_),
      nfe_(std::make_unique<TKvNFe>()),
      danfe_(std::make_unique<TKvNFeDANFeRL>()) {
  // Lista starts on a null connection and receives the real one only here, when rede_ is already
  // set. Without a separate local connection, local_ is the same connection as rede_.
  Lista = ListaNFCe(rede_);
  // danfe_ receives a bare pointer while nfe_ keeps the ownership. Replacing nfe_ later would mean
  // setting Componente again.
  danfe_->Componente = nfe_.get();
  nfe_->Configuracoes()->Geral()->SetModeloDF(moNFe);
}

FluxoNFe::~FluxoNFe() = default;

// The colour follows tipo by exact match: "?" gives yellow, "ERRO" gives red, and anything else,
// such as "OK", gives black.
QString FluxoNFe::Mensagem(const QString& texto, const QString& titulo, const QString& tipo) {
  const int cor = tipo == u"?" ? clYellow : tipo == u"ERRO" ? clRed : clBlack;
  return MostraMensagem(texto, titulo, tipo, 0, cor, 0, 0);
}

// ---------------------------------------------------------------------------
// Transport row
// ---------------------------------------------------------------------------

QString FluxoNFe::TabelaTransporte() const { return sessao_.TabelaMaquina(QStringLiteral("dadosnf")); }

// These three work on the table that TabelaTransporte names for this machine, through local_.
// Trans is the copy in memory: LeTransporte overwrites it from the table and GravaTransporte
// writes it back, so unsaved changes in Trans are lost on a read.
void FluxoNFe::GaranteTransporte() { nfcetela::GaranteLinhaTransporte(local_, TabelaTransporte()); }
void FluxoNFe::LeTransporte() { Trans = nfcetela::LeLinhaTransporte(local_, TabelaTransporte()); }
void FluxoNFe::GravaTransporte() { nfcetela::GravaLinhaTransporte(local_, TabelaTransporte(), Trans); }
QStringList FluxoNFe::NomesTransportadoras() const { return nfcetela::TransportadorasCadastradas(rede_); }

// The lookup fills Trans through the pointer, and the row is written only when the name was found.
// A false result leaves the stored row as it was.
bool FluxoNFe::EscolheTransportadora(const QString& nome) {
  if (!nfcetela::TransportadoraCadastrada(rede_, nome, &Trans)) return false;
  GravaTransporte();
  return true;
}

void FluxoNFe::LimpaTransportadora() {
  // The stored row is read first so that SemTransportadora starts from what the table holds, not
  // from an older Trans. The read after the write brings Trans back in line with the stored row.
  LeTransporte();
  Trans = nfcetela::SemTransportadora(Trans);
  GravaTransporte();
  LeTransporte();
}

void FluxoNFe::AnulaQuantidadeTransporte() {
  // The null is written by a statement of its own instead of through Trans, and the update has no
  // condition, so it reaches every row of this machine's table. Trans is then read again,
  // otherwise a later GravaTransporte could put the old quantity back.
  sql::Executa(local_, QStringLiteral("update %1 set transqtde=null").arg(TabelaTransporte()));
  LeTransporte();
}

// ---------------------------------------------------------------------------
// List
// ---------------------------------------------------------------------------

bool FluxoNFe::Filtra() {
  QString erro;
  ParametrosSql p;
  const QString s = SqlFiltroNFe(Filtro, &p, &erro);
  // A filter that cannot be turned into a statement is reported and the list stays as it was,
  // since Abre is not reached.
  if (!erro.isEmpty()) {
    Mensagem(Msg(erro), QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  return Lista.Abre(s, p);
}

void FluxoNFe::ListaDocumento() {
  ParametrosSql p;
  // Company and number fall back separately: each comes from Doc when filled there and otherwise
  // from the flow's own Empresa or Numero.
  const QString s = SqlListaNFe(&p, Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa,
                                Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento);
  Lista.Abre(s, p);
}

void FluxoNFe::ListaReferenciaveis() {
  Estado.Modo = QStringLiteral("Referênciadas");
  Lista.Abre(SqlListaReferenciaveisNFe(), {});
}

bool FluxoNFe::ExcluiLinha(int i) {
  if (i < 0 || i >= Lista.Quantidade()) return false;
  // The row is copied because the list is opened again further down, while l is still needed for
  // the supervisor's text and the deletion. For company 1 and number 25 that text ends in "[1
  // 25]".
  const LinhaRegistro l = Lista.Linha(i);
  const QString detalhe = QStringLiteral("excluído danfe do movimento [") + l.Empresa + u' ' + l.Numero + u']';
  if (!LiberacaoSupervisor(sessao_, QStringLiteral("Excluir danfe"), QStringLiteral("notaeletronicaexcluirdanfe"),
                           QString(), 1, sessao_.Aparencia.Cor, 0, detalhe))
    return false;
  const QString recusa = nfcetela::ExcluiLinhaNaSituacao(rede_, l, QStringLiteral("a NF-e"));
  // Reopened with the same statement and parameters before the refusal is looked at, so the user
  // sees the current rows whether or not the deletion went through.
  Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
  if (!recusa.isEmpty()) {
    Mensagem(Msg(recusa), QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Referenced documents
// ---------------------------------------------------------------------------

int FluxoNFe::TipoReferenciaInicial() const {
  // The result is an index into the column sets of Referencias: 2 when at least one reference of
  // the movement has a numcoo, otherwise 0. A null numcoo does not satisfy <>'' and so is not
  // counted.
  return sql::Valor(rede_,
                    QStringLiteral("select count(*) from nfeconhecimento where numero=:numero and empresa=:empresa "
                                   "and numcoo<>''"),
                    doMovimento(Doc.EdtEmpresa, Doc.EdtNumeroDocumento))
                     .toInt() > 0
             ? 2
             : 0;
}

QList<QStringList> FluxoNFe::Referencias(int tipo, QStringList* titulos) const {
  // One column set per kind of reference. The headings are cut out of these texts, so a column
  // expression may not contain a comma and an alias may not contain a space, which is why they use
  // underscores.
  static const char* const colunas[] = {
      "Tipo,chvacesso as Chave,serie as série,numero as Número,modelo,uf as UF,mesemis as Mês_Ano_Emissão,cnpj as "
      "CNPJ",
      "tipo,serie as Série,numeronf NF,modelo as Modelo,uf as UF,mesemis as Ano_Mês_Emissão,cnpj as CNPJ,inscestadual "
      "as Insc_Estadual",
      "tipo as Tipo,modelo as Modelo,numecf as ECF,numcoo as COO"};
  // Values outside the range are clamped to the nearest set: -1 uses set 0 and 5 uses set 2.
  const QString c = QString::fromUtf8(colunas[qBound(0, tipo, 2)]);
  if (titulos) {
    titulos->clear();
    // The heading is whatever follows the last space: "chvacesso as Chave" gives "Chave",
    // "numeronf NF" gives "NF", and a plain "modelo" gives itself. The query puts recno in front
    // of these columns, so heading i belongs to column i+1 of a row.
    for (const QString& x : c.split(u',')) *titulos << x.section(QLatin1Char(' '), -1);
  }
  return sql::Linhas(rede_,
                     QStringLiteral("select recno,%1 from nfeconhecimento where numero=:numero and empresa=:empresa "
                                    "order by recno")
                         .arg(c),
                     doMovimento(Doc.EdtEmpresa, Doc.EdtNumeroDocumento));
}

// Returns an empty string when the reference was stored and otherwise the reason it was not. The
// access key decides what counts as a repeat, and the note number is considered only when there is
// no key.
QString FluxoNFe::IncluiReferencia(const Referencia& r) {
  const QString chave = nfcetela::ChaveReferenciaDigitada(r.Chave);
  // This list serves only the search for a repeat. insereReferencia builds its own, so conditions
  // added here do not reach the insert.
  ParametrosSql p = doMovimento(Doc.EdtEmpresa, Doc.EdtNumeroDocumento);
  QString repetida;
  if (!chave.isEmpty()) {
    p.append({QStringLiteral("chave"), chave});
    repetida = QStringLiteral("chvacesso=:chave");
  } else if (!r.NumeroNF.trimmed().isEmpty()) {
    // The same paper note: its number in the same series and model, from the
    // same issuer.
    const nfcetela::BuscaNotaPapel papel = nfcetela::NotaPapelJaReferenciada(r.NumeroNF, r.Serie, r.Modelo, r.Cnpj);
    for (const auto& [nome, valor] : papel.Valores) p.append({nome, valor});
    repetida = papel.Condicao;
  }
  // The check and the insert under the movement's row, locked: the same
  // reference added at another workstation meanwhile is seen here, and a
  // movement it deleted since the note was read takes none (it would be stored
  // under no movement). A reference with neither key nor number (a producer's
  // note, repeats allowed) is checked for its movement alone.
  bool inserida = false, movimentoExcluido = false;
  ExecutaLancamento(
      [&] {
        // Both flags are set afresh inside the body, so their values after the call describe the
        // last run of it and not an earlier one.
        inserida = false;
        movimentoExcluido = !movimentoTravado();
        if (movimentoExcluido) return;
        // An empty repetida means there is nothing to compare, and the insert follows directly.
        // Leaving at the return below keeps inserida false, which becomes the "already inserted"
        // text after the call.
        if (!repetida.isEmpty() &&
            !sql::Valor(rede_,
                        QStringLiteral("select recno from nfeconhecimento where empresa=:empresa and numero=:numero "
                                       "and ") +
                            repetida + QStringLiteral(" limit 0,1 for update"),
                        p)
                 .isEmpty())
          return;
        insereReferencia(r);
        inserida = true;
      },
      rede_);
  if (movimentoExcluido) return MovimentoExcluido(QStringLiteral("nada foi gravado"));
  return inserida ? QString() : QStringLiteral(", Este registro já foi inserido, verifique na lista em tela!");
}

// Only builds the text. Consequencia tells the user what was not done, and showing or returning
// the result is up to the caller.
QString FluxoNFe::MovimentoExcluido(const QString& Consequencia) const {
  return nfcetela::TextoMovimentoExcluido(Doc.EdtNumeroDocumento, Consequencia);
}

// False means the movement is gone. Call it inside the same ExecutaLancamento body as the write it
// protects, because a lock taken outside would not cover the insert that follows.
bool FluxoNFe::movimentoTravado() {
  return nfce::MovimentoTravado(rede_, Doc.EdtArquivo, Doc.EdtEmpresa, Doc.EdtNumeroDocumento);
}

// Stores the reference without searching for a repeat, so the same one can be added more than
// once. The movement must still exist, as in IncluiReferencia.
QString FluxoNFe::IncluiReferenciaLivre(const Referencia& r) {
  bool movimentoExcluido = false;
  ExecutaLancamento(
      [&] {
        movimentoExcluido = !movimentoTravado();
        if (!movimentoExcluido) insereReferencia(r);
      },
      rede_);
  return movimentoExcluido ? MovimentoExcluido(QStringLiteral("nada foi gravado")) : QString();
}

// Does no checking of its own: the callers first make sure of the movement, and of repeats where
// these matter, within the same transaction body.
void FluxoNFe::insereReferencia(const Referencia& r) {
  ParametrosSql p = doMovimento(Doc.EdtEmpresa, Doc.EdtNumeroDocumento);
  // These names serve as column, placeholder and parameter alike, so a new column needs just one
  // entry here. The key passes through the same ChaveReferenciaDigitada as in IncluiReferencia,
  // which lets the stored value match its chvacesso=:chave search.
  const std::pair<const char*, QString> valores[] = {
      {"tipo", r.Tipo},     {"chvacesso", nfcetela::ChaveReferenciaDigitada(r.Chave)}, {"serie", r.Serie},         {"numeronf", r.NumeroNF},
      {"modelo", r.Modelo}, {"uf", r.Uf},                     {"mesemis", r.MesEmissao},  {"cnpj", r.Cnpj},
      {"inscestadual", r.Ie}, {"numecf", r.Ecf},              {"numcoo", r.Coo}};
  QStringList colunas{QStringLiteral("numero"), QStringLiteral("empresa")}, marcas{QStringLiteral(":numero"),
                                                                                  QStringLiteral(":empresa")};
  for (const auto& [coluna, valor] : valores) {
    colunas << QLatin1String(coluna);
    marcas << u':' + QLatin1String(coluna);
    p.append({QLatin1String(coluna), valor});
  }
  sql::Executa(rede_, QStringLiteral("insert into nfeconhecimento (%1) values (%2)").arg(colunas.join(u','), marcas.join(u',')), p);
}

// Returns how many coupons were stored. Zero can mean a refused period, a deleted movement or a
// period without coupons; only the first two put a text in Recusa, which may be null.
int FluxoNFe::IncluiCuponsPeriodo(const QString& modelo, const QString& inicio, const QString& fim, QString* Recusa) {
  if (Recusa) Recusa->clear();
  QVariant de, ate;
  if (const QString recusa = nfcetela::DiasDoPeriodoDosCupons(inicio, fim, de, ate); !recusa.isEmpty()) {
    if (Recusa) *Recusa = recusa;
    return 0;
  }
  ParametrosSql p{{QStringLiteral("inicio"), de}, {QStringLiteral("fim"), ate}};
  // With a blank company the condition is left out, and the coupons of all companies in the period
  // are taken.
  QString empresa;
  if (!Doc.EdtEmpresa.trimmed().isEmpty()) {
    empresa = QStringLiteral(" and empresa=:empresa");
    p.append({QStringLiteral("empresa"), Doc.EdtEmpresa});
  }
  // The coupons are read before the transaction starts, so the lock on the movement is held only
  // for the inserts. Sales without a coupon number are left out, and the order by data and recno
  // is also the order of insertion.
  const QList<QStringList> cupons =
      sql::Linhas(rede_,
                  QStringLiteral("select cupomfiscal from venda where data between :inicio and :fim and tipo='1' and "
                                 "cupomfiscal<>''") +
                      empresa + QStringLiteral(" order by data,recno"),
                  p);
  // The period's rows are stored together or not at all, under the movement
  // still there.
  bool movimentoExcluido = false;
  ExecutaLancamento(
      [&] {
        movimentoExcluido = !movimentoTravado();
        if (movimentoExcluido) return;
        for (const QStringList& c : cupons) {
          Referencia r;
          r.Tipo = QStringLiteral("Cupom");
          r.Modelo = modelo;
          r.Ecf = QStringLiteral("001");
          // The coupon number goes to numcoo and is never empty here, so after this
          // TipoReferenciaInicial answers 2 for the movement.
          r.Coo = c.value(0);
          insereReferencia(r);
        }
      },
      rede_);
  if (movimentoExcluido) {
    if (Recusa) *Recusa = MovimentoExcluido(QStringLiteral("nenhum cupom foi incluído"));
    return 0;
  }
  return cupons.size();
}

// recno is the first column of the rows that Referencias returns. A number that no longer exists
// deletes nothing and raises no message.
void FluxoNFe::ExcluiReferencia(const QString& recno) {
  sql::Executa(rede_, QStringLiteral("delete from nfeconhecimento where recno=:recno"), {{QStringLiteral("recno"), recno}});
}

// ---------------------------------------------------------------------------
// Authorised XML readers
// ---------------------------------------------------------------------------

QString FluxoNFe::IncluiLeitorXml(const QString& texto) {
  QString digitos;
  // The check receives the present list along with the typed text and hands back the digits to
  // keep. Only an empty refusal changes the list and stores it, so a refused entry leaves both as
  // they were.
  const QString recusa = RecusaLeitorXml(texto, Doc.LboxCpjCnpjAutXml, &digitos);
  if (recusa.isEmpty()) {
    Doc.LboxCpjCnpjAutXml << digitos;
    GuardaLeitoresXml();
  }
  return recusa;
}

void FluxoNFe::ExcluiLeitorXml(int i) {
  // An index outside the list, such as -1 when nothing is selected, is ignored; removeAt requires
  // a valid one.
  if (i < 0 || i >= Doc.LboxCpjCnpjAutXml.size()) return;
  Doc.LboxCpjCnpjAutXml.removeAt(i);
  GuardaLeitoresXml();
}

// ---------------------------------------------------------------------------
// Pickup and delivery places
// ---------------------------------------------------------------------------

QString FluxoNFe::TabelaLocais() const {
  // Tells which register the place's id belongs to. DefineLocal stores this name beside the id,
  // because the same id could exist in both tables.
  return RecipienteFornecedor(Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento)
             ? QStringLiteral("fornec")
             : QStringLiteral("cliente");
}

void FluxoNFe::CarregarLocaisRetiradaEntrega() {
  // tipo is the value stored in retiradaentrada, 1 or 2, and its place sits in Locais[tipo - 1].
  for (int tipo = 1; tipo <= 2; ++tipo) {
    LocalNFe& l = Locais[tipo - 1];
    // Cleared before the search, so a place without a stored row comes out blank instead of
    // keeping the data of the note loaded before.
    l = LocalNFe();
    const QStringList r = sql::Linha(rede_,
                                     QStringLiteral("select id_clifor,tabelacadastro from enderecodanfe where "
                                                    "id_movimento=:movimento and tabelamov=:tabela and "
                                                    "retiradaentrada=:tipo limit 0,1"),
                                     {{QStringLiteral("movimento"), Doc.EdtRecno},
                                      {QStringLiteral("tabela"), Doc.EdtArquivo},
                                      {QStringLiteral("tipo"), tipo}});
    if (r.isEmpty()) continue;
    l.Id = r.value(0);
    // The register comes from the stored row, not from TabelaLocais, so a place is read from the
    // table it was chosen from. Anything other than "fornec" is read as cliente.
    const bool fornecedor = r.value(1).trimmed().compare(QLatin1String("fornec"), Qt::CaseInsensitive) == 0;
    const QStringList p = sql::Linha(
        rede_,
        QStringLiteral("select nome,cgc,cpf,inscricaoestadual,cep from %1 where %2=:id limit 0,1")
            .arg(fornecedor ? QStringLiteral("fornec") : QStringLiteral("cliente"),
                 fornecedor ? QStringLiteral("id_fornecedor") : QStringLiteral("id_cliente")),
        {{QStringLiteral("id"), l.Id}});
    // When the register no longer has this id, the place keeps its Id and the other fields stay
    // blank.
    if (p.isEmpty()) continue;
    l.Nome = p.value(0);
    // The cpf wins when SoNumeros leaves something of it; otherwise cgc is used. A blank cpf
    // therefore shows the cgc.
    l.CnpjCpf = SoNumeros(p.value(2)).isEmpty() ? p.value(1) : p.value(2);
    l.Ie = p.value(3);
    l.Cep = p.value(4);
  }
}

void FluxoNFe::DefineLocal(int tipo, const QString& id) {
  if (id.trimmed().isEmpty() || (tipo != 1 && tipo != 2)) return;
  // Kept apart from p because the search uses just these three parameters, while the insert also
  // needs id and cadastro.
  const ParametrosSql chave{{QStringLiteral("movimento"), Doc.EdtRecno},
                            {QStringLiteral("tabela"), Doc.EdtArquivo},
                            {QStringLiteral("tipo"), tipo}};
  ParametrosSql p = chave;
  p.append({QStringLiteral("id"), id.trimmed()});
  p.append({QStringLiteral("cadastro"), TabelaLocais()});
  // One place of each kind per movement: its row is looked for with the
  // movement's header locked, so the same place defined at another workstation
  // at the same moment is the row this one changes, never a second row. A
  // movement another workstation deleted since the note was read takes no
  // place: it would be stored under no movement.
  bool movimentoExcluido = false;
  ExecutaLancamento(
      [&] {
        movimentoExcluido =
            sql::Valor(rede_, QStringLiteral("select recno from %1 where recno=:recno for update").arg(Doc.EdtArquivo),
                       {{QStringLiteral("recno"), Doc.EdtRecno}})
                .isEmpty();
        if (movimentoExcluido) return;
        const QString recno = sql::Valor(rede_,
                                         QStringLiteral("select recno from enderecodanfe where id_movimento=:movimento "
                                                        "and tabelamov=:tabela and retiradaentrada=:tipo order by recno "
                                                        "limit 0,1 for update"),
                                         chave);
        if (recno.isEmpty())
          sql::Executa(rede_,
                       QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                                      "retiradaentrada) values (:id,:cadastro,:movimento,:tabela,:tipo)"),
                       p);
        else
          sql::Executa(rede_,
                       QStringLiteral("update enderecodanfe set id_clifor=:id,tabelacadastro=:cadastro where recno=:recno"),
                       {{QStringLiteral("id"), id.trimmed()},
                        {QStringLiteral("cadastro"), TabelaLocais()},
                        {QStringLiteral("recno"), recno}});
      },
      rede_);
  // Shown after the transaction body has ended, so no lock waits for the user to close the
  // message.
  if (movimentoExcluido)
    Mensagem(Msg(MovimentoExcluido(QStringLiteral("o local não foi gravado"))), QStringLiteral("Atenção"),
             QStringLiteral("ERRO"));
  // Runs after a refusal too, so Locais shows what is stored and not what was asked for.
  CarregarLocaisRetiradaEntrega();
}

void FluxoNFe::LimpaLocal(int tipo) {
  // Removes every row of this kind for the movement, and when there is none it does nothing. The
  // reload then leaves the place blank.
  sql::Executa(rede_,
               QStringLiteral("delete from enderecodanfe where id_movimento=:movimento and tabelamov=:tabela and "
                              "retiradaentrada=:tipo"),
               {{QStringLiteral("movimento"), Doc.EdtRecno},
                {QStringLiteral("tabela"), Doc.EdtArquivo},
                {QStringLiteral("tipo"), tipo}});
  CarregarLocaisRetiradaEntrega();
}

// ---------------------------------------------------------------------------
// Services a higher rung installs
// ---------------------------------------------------------------------------

namespace {
// The value is a static inside the function, so it is created at the first call and can be
// installed during program start whatever the order of initialisation. Until something is
// installed it holds its default value.
AberturaCadastroEmpresaNFe& cadastroEmpresaNFe() {
  static AberturaCadastroEmpresaNFe a;
  return a;
}
AberturaContaClienteNFe& contaClienteNFe() {
  static AberturaContaClienteNFe a;
  return a;
}
}  // namespace

// Installing again replaces the earlier value. The readers return a reference to the same object,
// so a reference kept by a caller follows later installations.
void DefineCadastroEmpresaNFe(AberturaCadastroEmpresaNFe a) { cadastroEmpresaNFe() = std::move(a); }
const AberturaCadastroEmpresaNFe& CadastroEmpresaNFe() { return cadastroEmpresaNFe(); }
void DefineContaClienteNFe(AberturaContaClienteNFe a) { contaClienteNFe() = std::move(a); }
const AberturaContaClienteNFe& ContaClienteNFe() { return contaClienteNFe(); }

}  // namespace nfetela
