// The state of the NFC-e issue, its helpers and the NFC-e settings.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>
#include <atomic>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "platform/KvGravaArquivo.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/ConfigFiscalPadrao.h"
#include "platform/KvBancoQuery.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/KvIniMemoria.h"
#include "platform/KvBancoErro.h"
#include "platform/KvTimer.h"
#include "stock/UntFuncoesEstoque.h"

namespace {
// Keeps the working context in which NFC-e are issued, with its connections, fiscal component,
// work files, clock and settings. A context built with a connection uses that one and a numbered
// folder of its own; the program's context looks up the session of the note in Ger.Venda, then the
// program's. LeConfigFiscalNFCe must run before code that relies on ConfigNFCe, and
// GravaConfigFiscalNFCe then changes memory and database together. The free functions mostly
// forward to the program's context, so they share its note list, settings and Ger state.
int escalaPausas = 1;
// Counts upwards without ever going back, so a folder name is not given twice while the program
// runs.
std::atomic<int> contextos{0};
}  // namespace

namespace kv::teste {
// A factor below 1 becomes 1, which keeps the division in pausa() away from zero.
void defineEscalaPausasNFCe(int fator) { escalaPausas = fator > 0 ? fator : 1; }
std::atomic<qint64>& pausasPedidasNFCe() {
  static std::atomic<qint64> ms{0};
  return ms;
}
}  // namespace kv::teste

namespace nfce {

// Without Local, both uses share Rede. With neither, as in ContextoPrograma, the pointers stay
// null and rede() and local() look the connection up at every call. The first context with a Rede
// gets the folder c1, the next c2; an empty subpasta_ is how the path routines recognise the
// others.
ContextoNFCe::ContextoNFCe(TZConnection* Rede, TZConnection* Local) : rede_(Rede), local_(Local ? Local : Rede) {
  // A context of its own keeps its work files apart from every other one.
  if (Rede) subpasta_ = QStringLiteral("c") + QString::number(++contextos);
}

// Defined here, where the component's header is included, because the owned objects are deleted by
// this destructor.
ContextoNFCe::~ContextoNFCe() = default;

// Created at the first call, which may come during static initialisation, when the global
// ConfigNFCe reference is bound to it.
ContextoNFCe& ContextoPrograma() {
  // Never destroyed: the component may still be in use while the program ends.
  static ContextoNFCe* programa = new ContextoNFCe();
  return *programa;
}

// A context of its own keeps its connections; the program's works on the
// session of the note being issued, else on the program's session (the one
// accessor a context made for the program reads).
TZConnection* ContextoNFCe::rede() const {
  if (rede_) return rede_;
  if (Ger.Venda.Sessao && Ger.Venda.Sessao->Rede) return Ger.Venda.Sessao->Rede;
  return SessaoDoPrograma().Rede;
}

TZConnection* ContextoNFCe::local() const {
  // Null here means that the constructor got neither connection, as Rede already stands in for a
  // missing Local.
  if (local_) return local_;
  if (Ger.Venda.Sessao && Ger.Venda.Sessao->Local) return Ger.Venda.Sessao->Local;
  const SessaoPrograma programa = SessaoDoPrograma();
  return EscolheConexao(programa.Local, programa.Rede);
}

// Returned by value: a copy kept by a caller does not follow later changes of the session's
// settings.
ConfiguracaoCaixa ContextoNFCe::config() const {
  return Ger.Venda.Sessao ? Ger.Venda.Sessao->Config : ConfiguracaoCaixaDoPrograma(SessaoDoPrograma());
}

// Built at first use. The component and its DANFE point at each other with plain pointers, so they
// are made together, and the test on nfe_ alone covers both.
TKvNFe& ContextoNFCe::KvNFCe() {
  if (!nfe_) {
    danfe_ = std::make_unique<TKvNFeDANFCe>();
    nfe_ = std::make_unique<TKvNFe>();
    nfe_->DANFE = danfe_.get();
    danfe_->Componente = nfe_.get();
  }
  return *nfe_;
}

TKvNFeDANFCe& ContextoNFCe::DanfeNFCe() {
  // Called for its effect: it makes danfe_ exist before the dereference.
  KvNFCe();
  return *danfe_;
}

QString ContextoNFCe::valor(const QString& sql) { return kvschema::Valor(rede(), sql); }
QStringList ContextoNFCe::linha(const QString& sql) { return kvschema::Linha(rede(), sql); }
QList<QStringList> ContextoNFCe::linhas(const QString& sql) { return kvschema::Linhas(rede(), sql); }

void ContextoNFCe::executa(const QString& sql) {
  // Turns a false result into an exception, so a posting that calls this stops at the failing
  // statement instead of going on to the next. The message carries the first 60 characters of the
  // SQL.
  if (!ExecutaSql(sql, rede())) throw EDatabaseError(QStringLiteral("(ExecutaSql) ") + sql.left(60));
}

namespace {
// A count and not a flag, because a repair calls geraNFCe inside geraNFCe: the count goes to 2 and
// back to 1, and the issue still shows as running until the outer call ends.
std::atomic<int> emissoesPrograma{0};
}  // namespace

// The decision is kept in ativa_, so the destructor takes away exactly what was added here.
MarcaEmissao::MarcaEmissao(const ContextoNFCe& c) : ativa_(!c.proprio()) {
  if (ativa_) ++emissoesPrograma;
}

MarcaEmissao::~MarcaEmissao() {
  if (ativa_) --emissoesPrograma;
}

void ContextoNFCe::GravaLog(const QString& Operacao, const QString& Detalhe) {
  // The context's own Log receiver comes first, then the log under the session's author, then the
  // program's. The :: is needed: without it the name would find this method again.
  if (Log) Log(Operacao, Detalhe);
  else if (Ger.Venda.Sessao) ::GravaLog(AutorLogDaSessao(*Ger.Venda.Sessao), Operacao, Detalhe);
  else ::GravaLog(Operacao, Detalhe);
}

void pausa(int ms) {
  // The time asked for is added before scaling. With a factor of 100, pausa(2000) adds 2000 to the
  // count and waits 20 ms.
  kv::teste::pausasPedidasNFCe() += ms;
  kv::Aguarda(ms / escalaPausas);
}

// Decides more than windows: in the program's context the work folder and the temporary XML's path
// follow it, so changing Ger.Interativo in the middle of an issue moves both.
bool ContextoNFCe::semDialogos() const {
  return Ger.Venda.Automatica || !Ger.Interativo || config().poyntativo;
}

// The first note of the list, or null when it is empty. The list keeps the note, so a caller
// holding the pointer must not clear the list meanwhile.
NotaFiscal* ContextoNFCe::notaAtual() {
  TNotasFiscais& n = KvNFCe().NotasFiscais();
  return n.Count() > 0 ? n.GetItem(0) : nullptr;
}

// The empty VendaNFCe has no session, so the name is that of the program's user. Inside the
// context's methods the member of the same name is found instead, and it uses the session of the
// note being issued.
QString msgUsuario(const QString& texto) { return usuarioDe(VendaNFCe()) + QStringLiteral(", ") + texto; }
QString ColunaDeOrdem(TZConnection* Rede, const QString& Tabela, const QString& Texto, const QString& Padrao) {
  static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  const QString t = Texto.trimmed();
  // A column name cannot be sent as a parameter, so the text must have the form of a plain
  // identifier of 1 to 64 characters. "placa desc" fails because of the space and gives Padrao.
  if (!coluna.match(t).hasMatch()) return Padrao;
  const QList<QStringList> achada = LinhasComParametros(
      Rede,
      QStringLiteral("select column_name from information_schema.columns where table_schema=database() and "
                     "table_name=:t and column_name=:c"),
      {{QStringLiteral("t"), Tabela}, {QStringLiteral("c"), t}});
  // A well-formed name still has to exist in that table of the current database, or the ordering
  // would make the statement fail.
  return achada.isEmpty() ? Padrao : t;
}
QString ContextoNFCe::msgUsuario(const QString& texto) const {
  return usuarioDe(Ger.Venda) + QStringLiteral(", ") + texto;
}

SessaoCaixa sessaoDe(const VendaNFCe& Venda) {
  // Without a session in the sale, one is put together from the program's globals at each call.
  return Venda.Sessao ? *Venda.Sessao : SessaoCaixaDosGlobais(SessaoDoPrograma());
}
// Fixes the session once, so a whole issue works on the same user, machine and settings even if
// the globals change during it.
VendaNFCe comSessao(const VendaNFCe& Venda) {
  VendaNFCe v = Venda;
  if (!v.Sessao) v.Sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  return v;
}
QString sistemaAtivo(const VendaNFCe& Venda) { return sessaoDe(Venda).SistemaAtivo; }
bool emitirNfceFinalVenda(const VendaNFCe& Venda) { return sessaoDe(Venda).Config.emitirnfcefinalvenda; }
QString maquinaDe(const VendaNFCe& Venda) { return sessaoDe(Venda).Maquina; }
QString usuarioDe(const VendaNFCe& Venda) { return sessaoDe(Venda).Apelido(); }

void avisa(const QString& texto, const QString& titulo) {
  MostraMensagem(texto, titulo, QStringLiteral("OK"), 0, clBlack, 0, 0);
}

// Gives back the chosen answer as text. Callers compare it with SIM, and whatever else comes back
// counts as a no.
QString pergunta(const QString& texto, const QString& titulo, int contagem, int topo) {
  return MostraMensagem(texto, titulo, QStringLiteral("?"), 0, clBlack, contagem, 0, nullptr, false, nullptr, nullptr,
                        topo);
}

QString tabelaDe(const QString& numero) {
  // As the screen and the till's dialog read it: a DAV and a service order
  // live in "os", every other movement in "venda".
  return cxnotafiscal::TabelaDoMovimento(numero.trimmed().toUpper());
}

QString PlacaDoMovimento(TZConnection* Rede, const QString& Tabela, const QString& Empresa, const QString& Numero) {
  // The table's name becomes part of the statement, so it is reduced to one of two: anything but
  // exactly os reads venda. With several rows for the number, the lowest recno decides.
  const QString tabela = Tabela == u"os" ? QStringLiteral("os") : QStringLiteral("venda");
  return kvschema::Valor(Rede, QStringLiteral("select placa from ") + tabela +
                                   QStringLiteral(" where empresa=%1 and numero=%2 order by recno limit 1")
                                       .arg(EntreAspas(Empresa), EntreAspas(Numero)));
}

LinhaDanfe ContextoNFCe::linhaDanfe(const QString& empresa, const QString& numero) {
  // The row of the movement's note: an earlier note the authority rejected is
  // not the movement's state.
  const QStringList l = linha(QStringLiteral("select recno,danfe,autorizacao,notafiscal,xmlx from danfe where "
                                             "empresa=%1 and numero=%2 and tiponfcnfe='NFC'")
                                  .arg(EntreAspas(empresa), EntreAspas(numero)) +
                              OrdemDasNotasDoMovimento() + QStringLiteral(" limit 1"));
  // The empty row is what existe() tells apart for the callers.
  if (l.isEmpty()) return {};
  // Filled by position: the order of the columns in the select must stay that of the fields of
  // LinhaDanfe.
  return {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};
}

// Three places, so that issues running side by side do not overwrite each other's answer: the
// context's own folder, nfe\autotemp without dialogs, and the program's folder with them.
QString ContextoNFCe::arquivoXmlTemp() const {
  if (!subpasta_.isEmpty()) return CaminhoPrograma(u'\\' + pastaTrabalho() + QStringLiteral("\\temp.xml"));
  return semDialogos() ? CaminhoPrograma(QStringLiteral("\\nfe\\autotemp\\temp.xml"))
                       : CaminhoPrograma(QStringLiteral("\\temp.xml"));
}

TTimeZoneConf ContextoNFCe::fusoConfigurado() const {
  const QString nome = FusoHorarioDaEstacao();
  TTimeZoneConf c;  // the issuer's state's zone
  if (nome.isEmpty()) return c;
  c.SetModoDeteccao(tzManual);
  try {
    c.SetTimeZoneStr(nome);
  } catch (const EKvException&) {
    // A wrong name stops the work with a message naming the setting and its value, instead of
    // quietly dating notes in the state's zone.
    throw EKvErro(QStringLiteral("O fuso horário que esta estação configura (FusoHorario=%1) não existe: use o nome de "
                                 "um fuso, como America/Manaus, ou um deslocamento, como -04:00.")
                      .arg(nome));
  }
  return c;
}

QTimeZone ContextoNFCe::fusoEmissor() {
  QString uf = Prep.Emit.Uf;
  // The state may not be prepared yet: geraNFCe asks the time before it calls PreparaNFCe. The
  // company's row is then read, provided that Ger.Empresa is set.
  if (uf.isEmpty() && !Ger.Empresa.isEmpty())
    uf = valor(QStringLiteral("select siglaestado from empresa where descricao=") + EntreAspas(Ger.Empresa));
  return FusoDFe(fusoConfigurado(), uf.trimmed());
}

// The database server's clock, so a workstation's wrong time does not reach the note. The layout
// of the text matters: geraNFCe takes hh:mm with mid(11, 5), so the date and its separator must
// fill eleven characters.
QString ContextoNFCe::agoraServidor() { return AgoraServidor(rede(), fusoEmissor()).DataHoraTexto; }

// Ready to go into a statement: callers insert it without EntreAspas.
QString ContextoNFCe::agoraSql() { return DataHoraSql(agoraServidor()); }

QString ContextoNFCe::pastaTrabalho() const {
  if (!subpasta_.isEmpty()) return QStringLiteral("nfe\\autotemp\\") + subpasta_;
  return semDialogos() ? QStringLiteral("nfe\\autotemp") : QStringLiteral("nfe");
}

QString ContextoNFCe::textoAmbiente() const {
  // Only 0 is production; any other number reads as homologation.
  return ConfigNFCe.Ambiente != 0 ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

}  // namespace nfce

QString AgoraNFCe() { return nfce::ContextoPrograma().agoraServidor(); }

// The program's context's values, under the names the till and the tests use.
ConfiguracaoFiscalNFCe& ConfigNFCe = nfce::ContextoPrograma().ConfigNFCe;
TImplantacaoNFCe ImplantacaoNFCe;

TKvNFe& KvNFCe() { return nfce::ContextoPrograma().KvNFCe(); }
TKvNFeDANFCe& DanfeNFCe() { return nfce::ContextoPrograma().DanfeNFCe(); }

using namespace nfce;

void ContextoNFCe::LeConfigFiscalNFCe(const QString& Empresa) {
  // The empty second column holds a place, which is why the tax option is read as value(2).
  const QStringList e =
      linha(QStringLiteral("SELECT recno,'',empresasimplesnacional FROM empresa where descricao=") +
            EntreAspas(Empresa));
  // Emptied first, so nothing of the company read before survives when this one has no row or
  // blank columns.
  ConfigNFCe = ConfiguracaoFiscalNFCe();
  ConfigNFCe.RecnoEmpresa = e.value(0);
  GravaLogoDanfe(rede(), Empresa);
  const QStringList c =
      linha(QStringLiteral("SELECT crt,nfceambiente,nfcemotivocontingencia,nfcedatahoracontingencia,nfcetipodanfe,"
                           "nfceformaemissao FROM configfiscal where id_empresa=") +
            EntreAspas(ConfigNFCe.RecnoEmpresa));
  // What the certificate window shows while nothing is saved is what the note
  // takes: the CRT of the company's "Simples Nacional" box, homologation.
  ConfigNFCe.Crt = configfiscal::CrtDaEmpresa(c.value(0), e.value(2).trimmed().toUpper() == u"T");
  // A missing row and a blank column both end in the default. With a stored "0" the default is not
  // consulted, and the environment is 0, production.
  ConfigNFCe.Ambiente = (c.value(1).trimmed().isEmpty() ? configfiscal::AmbientePadrao() : c.value(1).trimmed()).toInt();
  // With no row at all there is nothing for the update to fill, so no notice is given. It runs
  // after Ambiente is set because it stores and announces that value.
  if (!c.isEmpty() && c.value(1).trimmed().isEmpty()) avisaAmbienteVazio(Empresa);
  ConfigNFCe.MotivoContingencia = c.value(2);
  ConfigNFCe.DataHoraContingencia = c.value(3);
  ConfigNFCe.TipoDanfe = c.value(4).trimmed().toInt();
  // Blank gives 0, the value geraNFCe writes on leaving contingency; entraContingencia writes 8.
  ConfigNFCe.FormaEmissao = c.value(5).trimmed().toInt();
}

void ContextoNFCe::avisaAmbienteVazio(const QString& Empresa) {
  // Stored first, by one statement that takes only an empty value: the shop is
  // told once, whichever workstation reads it first.
  TZQuery u(rede());
  u.SQL.SetText(QStringLiteral("update configfiscal set nfceambiente=:ambiente where id_empresa=:empresa and "
                               "(nfceambiente is null or nfceambiente='')"));
  u.ParamByName(QStringLiteral("ambiente"))->SetAsString(QString::number(ConfigNFCe.Ambiente));
  u.ParamByName(QStringLiteral("empresa"))->SetAsString(ConfigNFCe.RecnoEmpresa);
  u.ExecSQL();
  // When two workstations read the blank value together, the second update finds it filled,
  // changes no row and stays silent.
  if (u.RowsAffected() <= 0) return;
  const QString texto =
      ConfigNFCe.Ambiente == 0
          ? QStringLiteral("a empresa %1 não tinha o ambiente da NFC-e configurado: as NFC-e serão emitidas em "
                           "produção.")
                .arg(Empresa)
          : QStringLiteral("a empresa %1 não tinha o ambiente da NFC-e configurado: as NFC-e serão emitidas em "
                           "homologação, sem valor fiscal. Para emitir em produção, escolha Produção no ambiente da "
                           "NFC-e na configuração do certificado da empresa.")
                .arg(Empresa);
  if (semDialogos()) GravaLog(QStringLiteral("NFCe Ambiente"), msgUsuario(texto));
  else avisa(msgUsuario(texto));
}

// Changes the loaded settings and the database column in one call. The loaded copy changes
// whatever RecnoEmpresa says, so it should be the company last read by LeConfigFiscalNFCe. Coluna
// enters the statement as written and must be a real column name; one not listed here is written
// to the database alone.
void ContextoNFCe::GravaConfigFiscalNFCe(const QString& RecnoEmpresa, const QString& Coluna, const QString& Valor) {
  const QString c = Coluna.toLower();
  QString atribuicao = u' ' + Coluna + u'=' + EntreAspas(Valor) + u' ';
  if (c == u"crt") ConfigNFCe.Crt = Valor;
  else if (c == u"nfceambiente") ConfigNFCe.Ambiente = Valor.trimmed().toInt();
  else if (c == u"nfcetipodanfe") ConfigNFCe.TipoDanfe = Valor.trimmed().toInt();
  else if (c == u"nfceformaemissao") ConfigNFCe.FormaEmissao = Valor.trimmed().toInt();
  else if (c == u"nfcemotivocontingencia") ConfigNFCe.MotivoContingencia = Valor;
  else if (c == u"nfcedatahoracontingencia") {
    ConfigNFCe.DataHoraContingencia = Valor;
    // A blank time must become null, not a quoted empty text; any other is converted by
    // DataHoraSql in place of the quoted value above.
    atribuicao =
        u' ' + Coluna + u'=' + (Valor.trimmed().isEmpty() ? QStringLiteral("null") : DataHoraSql(Valor)) + u' ';
  }
  ExecutaSql(QStringLiteral("update configfiscal set ") + atribuicao + QStringLiteral(" where id_empresa=") +
                 EntreAspas(RecnoEmpresa),
             rede());
}

namespace {
// Held inside a function so that it exists whenever DefineInstalacaoSchemas is first called.
InstalacaoSchemas& instalacaoSchemas() {
  static InstalacaoSchemas i;
  return i;
}
}  // namespace

void DefineInstalacaoSchemas(InstalacaoSchemas Instalacao) { instalacaoSchemas() = std::move(Instalacao); }

// Tells whether the schema file is there at the end. An installation routine, if one was defined,
// gets the chance to put it there; otherwise the notice just says where the schemas are or should
// be.
bool ContextoNFCe::VerificaSchemas(bool Forca, QString* Aviso) {
  const QString pasta = CaminhoPrograma(QStringLiteral("\\Schemas\\ve400"));
  const auto presentes = [] {
    return QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400\\procNFe_v4.00.xsd")));
  };
  // In use means that the option to issue at the end of a sale is on, or that some danfe row
  // exists.
  const bool emUso =
      config().emitirnfcefinalvenda || !valor(QStringLiteral("select recno from danfe limit 0,1")).isEmpty();
  const bool falta = !presentes();
  // Not in use, missing and not forced gives false without a log line, and Aviso keeps what it
  // had.
  if (!((emUso && falta) || Forca)) return !falta;
  QString aviso;
  if (instalacaoSchemas()) {
    instalacaoSchemas()(&aviso);
  } else {
    const QString onde = QDir::toNativeSeparators(pasta);
    if (presentes())
      aviso = QStringLiteral("Schemas da NF-e e da NFC-e presentes em ") + onde + u'.';
    else
      aviso = QStringLiteral("Os schemas da NF-e e da NFC-e não estão em ") + onde +
              QStringLiteral(": eles vêm no pacote PL_009_V4 do programa, que a instalação copia para essa pasta.");
  }
  GravaLog(QStringLiteral("NFCe Schemas"), aviso);
  if (Aviso) *Aviso = aviso;
  // Looked up again, since the installation may have just copied the file.
  return presentes();
}

QString ArquivoLogoDanfe(const QString& Empresa) {
  return CaminhoPrograma(QStringLiteral("\\LogoNFd") + nfcetela::NomeSemPasta(Empresa) + QStringLiteral(".bmp"));
}

void GravaLogoDanfe(TZConnection* Rede, const QString& Empresa) {
  const QString arquivo = ArquivoLogoDanfe(Empresa);
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select logomarca from empresa where descricao=:empresa limit 1"));
  q.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
  q.Open();
  const QByteArray logo = q.IsEmpty() ? QByteArray() : q.Fields(0)->AsBytes();
  if (logo.isEmpty()) {
    // No company row or no logo: the file goes too, or the DANFE would keep showing a logo that
    // was taken out of the record.
    QFile::remove(arquivo);
    return;
  }
  // Written beside and put in place whole: a DANFE printed meanwhile (the
  // background re-send, another note of this workstation) finds the old logo or
  // the new one, never none or half of one.
  if (!GravaArquivoInteiro(arquivo, logo)) {
    // After a failed write the old file is dropped as well: the DANFE then has no logo rather than
    // an outdated one.
    QFile::remove(arquivo);
    GravaLog(QStringLiteral("NFCe Logomarca"), QStringLiteral("Não foi possível gravar a logomarca em ") + arquivo);
  }
}

// The program's context's routines.
void LeConfigFiscalNFCe(const QString& Empresa) { ContextoPrograma().LeConfigFiscalNFCe(Empresa); }
void GravaConfigFiscalNFCe(const QString& RecnoEmpresa, const QString& Coluna, const QString& Valor) {
  ContextoPrograma().GravaConfigFiscalNFCe(RecnoEmpresa, Coluna, Valor);
}
bool VerificaSchemas(bool Forca, QString* Aviso) { return ContextoPrograma().VerificaSchemas(Forca, Aviso); }

// Issues on contexts for which proprio() is true are not counted, so this can be false while one
// of them is sending.
bool EmissaoNFCeEmAndamento() { return nfce::emissoesPrograma.load() > 0; }
