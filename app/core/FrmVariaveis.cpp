/*
 * Holds the program's process-wide state: folders, database users, login, company, versions, print
 * defaults, module table, pictures and list texts. Plain globals are read and written directly,
 * while the login, the company, the running module and the system name are kept private here and
 * change through Define functions. Several names are references to another global, so one write
 * shows under both. IniciaVariaveis puts many of the globals back to their defaults, and
 * DefinePastaPrograma sets the folder from which NomeBancoPrograma derives the database name, so
 * the folder must come first. The shared TVariaveis is built before main and reached through a
 * pointer.
 */
#include "app/core/FrmVariaveis.h"

#include <QDir>
#include <QFileInfo>

#include "app/core/FrmVariaveis_Catalogos.h"
#include "platform/KvSysUtils.h"

QString PastaMysql;
// References, not copies: DriveSistema and UnidadePrograma are one string, as are PastaSistema and
// PastaPrograma, and DriveMySql and PastaMysql. A write through either name is seen through the
// other, so neither can hold a value of its own.
QString& DriveSistema = UnidadePrograma;
QString& PastaSistema = PastaPrograma;
QString& DriveMySql = PastaMysql;
QString UsuarioLocal = QStringLiteral("root");
QString SenhaLocal;
// Second names for the local user and password. UsuarioRede and SenhaRede are separate strings and
// do not follow them.
QString& UsuarioBanco = UsuarioLocal;
QString& SenhaBanco = SenhaLocal;
QString UsuarioRede;
QString SenhaRede;
QString IpDoServidor;
QString IpDesteMicro;
QString NomeComputador;
QString FuncaoRede = QStringLiteral("UNICO");
// The same string as FuncaoRede, so both start as UNICO and return to it together in
// IniciaVariaveis.
QString& PapelMaquina = FuncaoRede;
QString ChaveHalvani;
QString MotorTabelas = QStringLiteral("InnoDB");
QString& MotorTabela = MotorTabelas;
QString ChaveRede = QStringLiteral("rede");
bool BancoAtivado = false;
QString TituloAbertura;
bool TesteInternetLigado = false;
QString TabelaLogAtual;
namespace {
// The one login of the process. The references further down are bound to its members, so it has to
// be changed by assignment in place and not replaced by another object.
TLogin loginAtual;
}  // namespace
const TLogin& LoginAtual() { return loginAtual; }
// Copies the new login over the old one, so ApelidoLogado and the other references show the new
// values at once. A caller that needs the old login afterwards must copy it first, because
// LoginAtual() returns a reference too.
void DefineLoginAtual(const TLogin& Novo) { loginAtual = Novo; }
namespace {
// A static inside a function is built on its first use, so a caller that runs while other files'
// globals are still being built finds a ready string.
QString& moduloEmExecucao() {
  static QString nome;
  return nome;
}
}  // namespace
const QString& ModuloEmExecucao() { return moduloEmExecucao(); }
void DefineModuloEmExecucao(const QString& Nome) { moduloEmExecucao() = Nome; }
namespace {
// Built on first use as well, but as a TEditTexto, so an assignment can call OnChange.
// DefineSistemaAtivoChange attaches its handler to this object.
TEditTexto& sistemaEmExecucao() {
  static TEditTexto nome{QStringLiteral("Frente de Caixa")};
  return nome;
}
}  // namespace
const QString& SistemaEmExecucao() { return sistemaEmExecucao(); }
// Goes through TEditTexto's own assignment: a different name calls OnChange, the same name does
// nothing.
void DefineSistemaEmExecucao(const QString& Nome) { sistemaEmExecucao() = Nome; }
// The cast picks QString's assignment instead of TEditTexto's, so the name changes without calling
// OnChange. Without the cast this would do the same as DefineSistemaEmExecucao.
void RepoeSistemaEmExecucao(const QString& Nome) { static_cast<QString&>(sistemaEmExecucao()) = Nome; }
// Read-only views of loginAtual. ApelidoLogado and UsuarioLogado are both its Apelido member, so
// they cannot differ.
const QString& ApelidoLogado = loginAtual.Apelido;
const QString& UsuarioLogado = loginAtual.Apelido;
const QString& IdVendedorLogado = loginAtual.IdVendedor;
const QString& TipoLogin = loginAtual.Tipo;
const QString& TipoUsuarioLogado = loginAtual.TipoUsuario;
namespace {
QString empresaLogada;
std::function<void()> avisoEmpresaLogada;
}  // namespace
const QString& EmpresaLogada = empresaLogada;
const QString& EmpresaLocal = empresaLogada;
// The company is stored before the notice is called, so the listener already reads the new value
// in EmpresaLogada and EmpresaLocal. There is no comparison as in TEditTexto: setting the same
// company again calls the notice again.
void DefineEmpresaLogada(const QString& Empresa) {
  empresaLogada = Empresa;
  if (avisoEmpresaLogada) avisoEmpresaLogada();
}
// Replaces the previous listener rather than adding a second one; an empty function turns the
// notice off. Setting a listener does not call it for the company already in place.
void DefineAvisoEmpresaLogada(std::function<void()> Aviso) { avisoEmpresaLogada = std::move(Aviso); }
QString VersaoPrograma;
QString& VersaoSistema = VersaoPrograma;
QString VersaoResumida;
QString VersaoAtualizacao = QStringLiteral("495");
// One string under two names: PastaModulo reads 495 by default, and writing either name changes
// both.
QString& PastaModulo = VersaoAtualizacao;
QString IdentificacaoMicro;
QString NumeroMaquina = QStringLiteral("a0");

QString NumeroDestaEstacao() { return NumeroMaquina; }

// Changes the number alone. TabelaConfigMaquina and TabelaOpcoesMaquina, whose defaults end in the
// same a0, are separate strings and keep their values until they are assigned.
void DefineNumeroDestaEstacao(const QString& Numero) { NumeroMaquina = Numero; }

QString TabelaConfigMaquina = QStringLiteral("configgrla0");
QString TabelaOpcoesMaquina = QStringLiteral("cfgrlbloba0");
QString TabelaBalcaoMaquina;
bool NumeracaoMultiEmpresa = false;
QString ChaveModulo;
int LarguraMenu = 120;
// The starting values from here to QuantidadeEscolhida are repeated in IniciaVariaveis. A new
// default has to be written in both places, or the value will differ before and after that call.
QString NomeEmpresa = QStringLiteral("Nome Completo de sua Empresa");
QString EnderecoEmpresa1 = QStringLiteral("Endereço Empresa 1");
QString EnderecoEmpresa2 = QStringLiteral("Endereço Empresa 2");
QString EstadoEmpresa = QStringLiteral("BAHIA");
QString SimboloMoeda = QStringLiteral("R$");
QString ComprimentoPapel = QStringLiteral("297");
QString LarguraPapel = QStringLiteral("210");
QString IndiceImpressora = QStringLiteral("0");
QString IndiceImpressoraPadrao = QStringLiteral("0");
QString ConfirmaPreImpressao = QStringLiteral("SIM");
QString CodigoProdutoEscolhido = QStringLiteral("Produto");
QString QuantidadeEscolhida = QStringLiteral("1");
QString MoedaSingular;
QString MoedaPlural;
QString& NomeMoeda = MoedaSingular;
QString& NomeMoedaPlural = MoedaPlural;
QString NomeBanco;
QString PrefixoTemporario;
// One-character codes split among three strings, with no character in two of them: '2' is in the
// first, '5' in the second, 'C' in the third. A new code belongs in just one, or a test against
// two of the strings would match it twice. The letters O and Q are in none.
const QString TiposEntradaEstoque = QStringLiteral("247BFZ");
const QString TiposSaidaEstoque = QStringLiteral("01568AHLPU");
const QString TiposSemEstoque = QStringLiteral("39CDEGISNMRTXVYKJW");
QString DireitoLiberacao;
// Parallel arrays: the same index gives a module's code in one and its name in the other. They
// hold empty strings until IniciaVariaveis fills them.
std::array<QString, QuantidadeModulos> CodigosModulos;
std::array<QString, QuantidadeModulos> NomesModulos;

void DefinePastaPrograma(const QString& pasta) {
  // Makes the path absolute and resolves its ".." parts, so a later change of the current
  // directory does not move the program's folder. With /srv as the current directory,
  // "lojas/../kelvor/" becomes "/srv/kelvor". The root "/" keeps its single slash.
  QString p = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  // The drive is emptied first and PastaMysql then copies it, so PastaMysql and its second name
  // DriveMySql end up empty too. A value put in them before this call is lost.
  UnidadePrograma.clear();
  PastaPrograma = p;
  PastaMysql = UnidadePrograma;
}

// Uses only the last folder of PastaPrograma, so /a/loja and /b/loja give the same database name,
// and renaming the folder changes the name.
QString NomeBancoPrograma() {
  QString pasta = PastaPrograma;
  // Works on a copy, with one kind of slash, so that the last part is found in either style of
  // path. A root folder ends up as an empty text and so takes the fallback name.
  pasta.replace(u'\\', u'/');
  while (pasta.endsWith(u'/')) pasta.chop(1);
  const QString ultimo = pasta.mid(pasta.lastIndexOf(u'/') + 1).toLower();
  QString nome;
  // Form D splits an accented letter into its base letter and a combining mark. The base letter is
  // kept, and the mark matches neither branch and is dropped, so the folder "São João-2" gives
  // "sao_joao_2". Other characters vanish the same way: "Loja&Cia" gives "lojacia".
  for (QChar c : ultimo.normalized(QString::NormalizationForm_D)) {
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_') nome += c;
    else if (c == u' ' || c == u'-' || c == u'.') nome += u'_';
  }
  // Cut after the filter, so the 20 are characters that were kept. Two long folder names alike in
  // those 20 give one database name. The fallback on the next line serves a folder name with
  // nothing usable in it, such as "###".
  nome = nome.left(20);
  return nome.isEmpty() ? QStringLiteral("kelvor") : nome;
}

// Sets the version and puts the globals assigned here back to their starting values, so a setting
// loaded into one of them before this call is lost. Globals not assigned here, such as
// UsuarioRede, SenhaRede, IpDoServidor and NumeroMaquina, keep what they have.
void IniciaVariaveis(const QString& Versao) {
  // A reference to shared settings, so the separators hold for the code that formats through them
  // and not just for this function: 1234.5 with two decimals reads 1.234,50.
  TFormatSettings& f = FormatSettings();
  f.ThousandSeparator = u'.';
  f.DecimalSeparator = u',';
  f.DateSeparator = u'/';
  VersaoPrograma = Versao;
  LarguraMenu = 120;
  DataCatalogoMaquina = QStringLiteral("01/05/2020");
  DataCatalogoConfiguracao = QStringLiteral("11/05/2019");
  DataCatalogoDireitos = QStringLiteral("31/12/2026");
  NomeEmpresa = QStringLiteral("Nome Completo de sua Empresa");
  EnderecoEmpresa1 = QStringLiteral("Endereço Empresa 1");
  EnderecoEmpresa2 = QStringLiteral("Endereço Empresa 2");
  EstadoEmpresa = QStringLiteral("BAHIA");
  SimboloMoeda = QStringLiteral("R$");
  ComprimentoPapel = QStringLiteral("297");
  LarguraPapel = QStringLiteral("210");
  IndiceImpressora = QStringLiteral("0");
  IndiceImpressoraPadrao = QStringLiteral("0");
  ConfirmaPreImpressao = QStringLiteral("SIM");
  CodigoProdutoEscolhido = QStringLiteral("Produto");
  QuantidadeEscolhida = QStringLiteral("1");
  // Derived from VersaoPrograma, so it has to come after that assignment. Version "7.12.3" gives
  // "7.12", and one shorter than four characters is kept whole.
  VersaoResumida = VersaoPrograma.left(4);
  VersaoAtualizacao = QStringLiteral("495");
  // UsuarioBanco and SenhaBanco are reset by these two lines as well, being the same strings.
  UsuarioLocal = QStringLiteral("root");
  SenhaLocal.clear();
  FuncaoRede = QStringLiteral("UNICO");
  ChaveRede = QStringLiteral("rede");
  // The module table: code and name of each module; the linked-document navigator
  // finds names among the first 24. Codes 11 and 34, and 35 and 38, repeat.
  static const char* const modulos[][2] = {{"VESQL", "VELTRANE"},
                                           {"ESSQL", "ESTOQUE"},
                                           {"CXSQL", "FRENTE DE CAIXA"},
                                           {"OFSQL", "OFICINA"},
                                           {"PRSQL", "PRODUCAO"},
                                           {"GOSQL", "DURUDUD"},
                                           {"BYSQL", "BEAUTY"},
                                           {"SDSQL", "SARDENO"},
                                           {"COSQL", "COBRANCA"},
                                           {"PLDSQL", "PELDRIN"},
                                           {"QUSQL", "QUIMBEL"},
                                           {"SISQL", "SINDICATO"},
                                           {"DESQL", "DENTAL KELVOR"},
                                           {"TESQL", "TELEMARKETING"},
                                           {"KVFI", "KELVOR FISCAL"},
                                           {"BESQL", "BENS"},
                                           {"TVSQL", "VENDEDOR MOVEL"},
                                           {"KVERP", "TRAMUL ERP"},
                                           {"TMSQL", "TEMERI"},
                                           {"QUASTRO", "QUASTRO"},
                                           {"RELATO", "RELATO"},
                                           {"BRSQL", "BRODIX"},
                                           {"PMSQL", "PELIMAR"},
                                           {"TVNSQL", "TOVANEL"},
                                           {"ESSQLERP", "ESTOQUE ERP"},
                                           {"OTSQL", "OTICA"},
                                           {"PESQL", "PET CLINICA"},
                                           {"OTPAF", "OTICAPAF"},
                                           {"CXPAF", "FRENTE DE CAIXA PAF"},
                                           {"SDPAF", "SARDENO PAF"},
                                           {"GOPAF", "DURUDUD PAF"},
                                           {"OFPAF", "OFICINA PAF"},
                                           {"CALIMO", "CALIMO"},
                                           {"SPSQL", "SPED"},
                                           {"SISQL", "SINTEGRA"},
                                           {"NFESQL", "NFESQL"},
                                           {"NFESSQL", "NFESSQL"},
                                           {"TGSQL", "TABLET DURUDUD"},
                                           {"NFESQL", "NOTA FISCAL ELETRONICA"},
                                           {"SCSQL", "SPEDPISCOFINS"},
                                           {"VESQLERP", "VELTRANE ERP"},
                                           {"CXHAL", "FRENTE DE CAIXA HALVANI"}};
  // Walks the arrays and not the table, so a slot past the table's last row is emptied rather than
  // left with old text. The table has rows 0 to 41: index 2 gives CXSQL and FRENTE DE CAIXA, and a
  // slot from 42 up would be empty. A row put in the middle would shift the index of each module
  // after it, so a new one goes at the end.
  for (int i = 0; i < QuantidadeModulos; ++i) {
    const bool cheio = i < int(std::size(modulos));
    CodigosModulos[i] = cheio ? QString::fromUtf8(modulos[i][0]) : QString();
    NomesModulos[i] = cheio ? QString::fromUtf8(modulos[i][1]) : QString();
  }
}

// Equal text returns before anything is written, so OnChange is called for real changes only, and
// a handler that assigns the same text again does not loop. The new text is stored before the
// call, so the handler reads it through the pointer it gets. The base operator is named in full
// because a plain assignment here would call this function again.
TEditTexto& TEditTexto::operator=(const QString& texto) {
  if (texto == static_cast<const QString&>(*this)) return *this;
  QString::operator=(texto);
  if (OnChange) OnChange(this);
  return *this;
}

namespace {

// Turns a bare file name into a path under figuras, with the extension added: "areacaixa" becomes
// "figuras/areacaixa.png". The name goes through QLatin1String, so it should stay plain ASCII.
TFigura figura(const char* nome) { return TFigura(QStringLiteral("figuras/") + QLatin1String(nome) + u".png"); }
TFigura icone(const char* nome) { return TFigura(QStringLiteral("icones/") + QLatin1String(nome) + u".png"); }

// Builds a button from two numbered pictures of one size and colour: 32 and "azul" give
// figuras/indefinido32azul1.png and figuras/indefinido32azul2.png. Both files must exist for each
// pair used in the constructor. The hint is the same for each of these buttons.
TVariaveis::TBotaoImagem indefinido(int tamanho, const char* cor) {
  const QString base = QStringLiteral("figuras/indefinido%1%2").arg(tamanho).arg(QLatin1String(cor));
  return {TFigura(base + u"1.png"), TFigura(base + u"2.png"), QStringLiteral("Pesquisar Produtos")};
}

}  // namespace

// Gives one handler to each text in the list, replacing what was there; attaching it does not call
// it. The handler gets a pointer to the text that changed, which is how it can tell them apart.
// The first entry is the process-wide system name and not a member, so a call on another
// TVariaveis redirects that one too. A new TEditTexto member stays silent until it is added here.
void TVariaveis::DefineSistemaAtivoChange(const TEditTexto::Evento& evento) {
  for (TEditTexto* e : {&sistemaEmExecucao(),
                        &NfeDuplicidadeZ,
                        &NumeroDanfeZ,
                        &EmpresaCnpj,
                        &EmpresaInscricaoEstadual,
                        &EmpresaRazaoSocial,
                        &EmpresaFantasia,
                        &EmpresaEndereco,
                        &EmpresaNumero,
                        &EmpresaBairro,
                        &EmpresaCep,
                        &EmpresaTelefone,
                        &ReplicacaoDataBaseRemota,
                        &ReplicacaoHostName,
                        &ReplicacaoUser,
                        &ReplicacaPassword,
                        &CapturouXml,
                        &TipoOficina})
    e->OnChange = evento;
}

// For the shared instance this runs before main, when no QApplication exists yet, so nothing added
// here may depend on one, as a QPixmap would.
TVariaveis::TVariaveis() {
  ConfigBase = CatalogoConfigBase();
  ConfigBaseLocal = CatalogoConfigBaseLocal();
  TotalImpressao = CatalogoTotalImpressao();
  ArqBkp = CatalogoArqBkp();
  SenhaBase = CatalogoSenhaBase();
  // Each entry pairs a label in square brackets with a name in parentheses, and the entries are
  // sorted by label.
  CampoConversao = {QStringLiteral("[CLIENTE] (cliente)"),
                    QStringLiteral("[CUPOM] (cupomfiscal)"),
                    QStringLiteral("[DATA] (data)"),
                    QStringLiteral("[DOCUMENTO] (numero)"),
                    QStringLiteral("[FUNCIONÁRIO] (vendedor)"),
                    QStringLiteral("[N. FISCAL] (nf)"),
                    QStringLiteral("[OBJETO] (placa)"),
                    QStringLiteral("[TOTAL] (total)"),
                    QStringLiteral("[USUÁRIO] (operador)")};
  // The text in brackets groups the conversions by their source, followed by source ->
  // destination. The two spellings of a source can differ, as in "[Pedido para Fornecedor] Pedido
  // Fornecedor -> Compra", so one cannot be worked out from the other.
  TotalConversao = {QStringLiteral("[Devolução Venda Consignada] Devolução de Venda Consignada -> Pedido"),
                    QStringLiteral("[Devolução Venda Consignada] Devolução de Venda Consignada -> Venda"),
                    QStringLiteral("[Orçamento] Orçamento -> Consignação"),
                    QStringLiteral("[Orçamento] Orçamento -> Ordem de Serviço"),
                    QStringLiteral("[Orçamento] Orçamento -> Pedido"),
                    QStringLiteral("[Orçamento] Orçamento -> Pedido de Fornecedor"),
                    QStringLiteral("[Orçamento] Orçamento -> Pré-Pedido"),
                    QStringLiteral("[Orçamento] Orçamento -> Reserva"),
                    QStringLiteral("[Orçamento] Orçamento -> Saída Interna"),
                    QStringLiteral("[Orçamento] Orçamento -> Venda"),
                    QStringLiteral("[Pedido Cliente] Pedido Cliente -> Simples Remessa"),
                    QStringLiteral("[Pedido Cliente] Pedido Cliente -> Venda"),
                    QStringLiteral("[Pedido para Fornecedor] Pedido Fornecedor -> Compra"),
                    QStringLiteral("[Pedido para Fornecedor] Pedido Fornecedor -> Entrada Interna"),
                    QStringLiteral("[Pré-Pedido] Pré-Pedido -> Ordem de Serviço"),
                    QStringLiteral("[Pré-Pedido] Pré-Pedido -> Pedido"),
                    QStringLiteral("[Pré-Pedido] Pré-Pedido -> Venda"),
                    QStringLiteral("[Pré-Pedido] Pré-Pedido -> Venda Única"),
                    QStringLiteral("[Reserva] Reserva -> Pedido"),
                    QStringLiteral("[Reserva] Reserva -> Venda"),
                    QStringLiteral("[Venda Consignada] Venda Consignada -> Pedido"),
                    QStringLiteral("[Venda Consignada] Venda Consignada -> Venda"),
                    QStringLiteral("[Venda] Venda -> Simples Remessa")};
  PetServico = {QStringLiteral("Tosa pente"),
                QStringLiteral("Tosa arredondada"),
                QStringLiteral("Tosa higienica"),
                QStringLiteral("Tosa total"),
                QStringLiteral("Tosa padrão"),
                QStringLiteral("Tosa bebê"),
                QStringLiteral("Tosa patas arredondada"),
                QStringLiteral("Tosa patas raspada"),
                QStringLiteral("Tosa patas Pom Pom"),
                QStringLiteral("Tosa face raspada"),
                QStringLiteral("Tosa face aparada"),
                QStringLiteral("Tosa topete"),
                QStringLiteral("Tosa orelha"),
                QStringLiteral("Tosa unha"),
                QStringLiteral("Tosa ouvido"),
                QStringLiteral("Banho unha"),
                QStringLiteral("Banho ouvido"),
                QStringLiteral("Banho inseticida"),
                QStringLiteral("Acessórios peitoral"),
                QStringLiteral("Acessorios guia"),
                QStringLiteral("Acessórios coleira")};

  DegradeeAzul = figura("degradeeazul");
  DegradeeLaranja = figura("degradeelaranja");
  DegradeeVermelho = figura("degradeevermelho");
  DegradeeAmarelo = figura("degradeeamarelo");
  DegradeeAmareloOuro = figura("degradeeamareloouro");
  DegradeeVerde = figura("degradeeverde");
  DegradeeLilaz = figura("degradeelilaz");
  DegradeeMusgo = figura("degradeemusgo");
  DegradeeRosa = figura("degradeerosa");
  // The default gradient is the blue one, through the same file as DegradeeAzul; a new picture in
  // that file changes both.
  DegradeePadrao = figura("degradeeazul");
  BtBase32 = figura("btbase32");
  BtBase64 = figura("btbase64");
  // Eleven members share one picture. To give one of them its own, take it out of this list or
  // assign it after the loop, since an assignment before the loop would be overwritten.
  for (TFigura* f : {&LogoReg, &LogoKelvorMenu, &LogomarcaKelvor, &LogoKelvor, &LogoMedia, &LogoVeravovo,
                     &ImagemVeravovo, &LogoBrisvel, &Brisvel, &Duzudude, &quastro})
    *f = figura("logokelvor");
  LogoRminiatura = figura("logopequeno");
  LogoVerticalPequena = figura("logovertical");
  LogoOrvantaOrganizer = figura("logoorganizer");
  LogomarcaParceiro = figura("logoparceiro");
  ImFrentedecaixa = figura("areacaixa");
  ImTemeri = figura("areatemeri");
  ImOficina = figura("areaoficina");
  ImBrisvel = figura("areagourmet");
  ImSardeno = figura("areasardeno");
  ImDizIdoriro = figura("areapet");
  ImProducao = figura("areaproducao");
  ImOtica = figura("areaotica");
  ImMercado = figura("areamercado");
  ImErp = figura("areaerp");
  ImCalimo = figura("areacalimo");
  ImPelimar = figura("areapelimar");
  // Both monitors use one file, as Eu32 and ImEquipe32 do below.
  ImMonitor1 = figura("areamonitor");
  ImMonitor2 = figura("areamonitor");
  FundoSardeno = figura("fundosardeno");
  ImTrue = icone("desenho-certo");
  ImFalse = icone("desenho-errado");
  ImagemCliente = icone("face-smile");
  SimboloDental = icone("desenho-dente");
  Eu32 = icone("system-users");
  ImEquipe32 = icone("system-users");

  Indefinido32Azul = indefinido(32, "azul");
  Indefinido32Amarelo = indefinido(32, "amarelo");
  Indefinido32Roxo = indefinido(32, "roxo");
  Indefinido32Musgo = indefinido(32, "musgo");
  Indefinido32Cinza = indefinido(32, "cinza");
  Indefinido32Laranja = indefinido(32, "laranja");
  Indefinido32Vermelho = indefinido(32, "vermelho");
  Indefinido32Bege = indefinido(32, "bege");
  Indefinido32Ouro = indefinido(32, "ouro");
  Indefinido32Aqua = indefinido(32, "aqua");
  Indefinido64Azul = indefinido(64, "azul");
  Indefinido64Amarelo = indefinido(64, "amarelo");
  Indefinido64Roxo = indefinido(64, "roxo");
  Indefinido64Musgo = indefinido(64, "musgo");
  Indefinido64Cinza = indefinido(64, "cinza");
  Indefinido64Laranja = indefinido(64, "laranja");
  Indefinido64Vermelho = indefinido(64, "vermelho");
  Indefinido64Bege = indefinido(64, "bege");
  Indefinido64Ouro = indefinido(64, "ouro");
  Indefinido64Aqua = indefinido(64, "aqua");
  // The same icon fills both picture slots, so this button looks the same in either one, unlike
  // the numbered pairs above.
  BtCaminhao = {icone("desenho-caminhao"), icone("desenho-caminhao"), QStringLiteral("Entrega e montagem")};

  // From here an entry is a picture and its hint. The hints are shown to the user and stay in
  // Portuguese.
  NewGravar = {icone("document-save"), QStringLiteral("Salvar Registro ( Alt + &S )")};
  NewIncluir = {icone("document-new"), QStringLiteral("Incluir Novo ( Insert )")};
  NewClonar = {icone("edit-copy"), QStringLiteral("Clonar registro")};
  NewExcluir = {icone("edit-delete"), QStringLiteral("Atualizar dados ( Alt + &R )")};
  NewAlterar = {icone("accessories-text-editor"), QStringLiteral("Editar registro")};
  NewSaida = {icone("system-log-out"), QStringLiteral("Sair")};
  NewSiga = {icone("go-next"), QStringLiteral("Incluir projeto")};
  NewCancel = {icone("edit-undo"), QStringLiteral("Cancelar a última alteração antes de salvar")};
  NewPrint = {icone("document-print"), QStringLiteral("Preview de Impressão ( Alt + &P )")};
  NewImporta = {icone("document-open"), QStringLiteral("Incluir projeto")};
  // From this entry on the hint is left empty, so a form that wants one has to supply its own
  // text.
  NewRefresh = {icone("view-refresh"), {}};
  NewLimpa = {icone("edit-clear"), {}};
  Newcheck = {icone("desenho-certo"), {}};
  NewPreview = {icone("document-print-preview"), {}};
  NewFiltro = {icone("system-search"), {}};
  FiltroAtivo = {icone("edit-find-replace"), {}};
  NewCalculadora = {icone("accessories-calculator"), {}};
  NewOrvanta = {icone("office-calendar"), {}};
  NewPrintSetup = {icone("document-properties"), {}};
  NewAjuda = {icone("help-browser"), {}};
  NewConciliado = {icone("emblem-favorite"), {}};
  NewExcluirNuvem = {icone("user-trash"), {}};
  NewLupa = {icone("edit-find"), {}};
  NewUpload = {icone("go-up"), {}};
  NewVinculo = {icone("emblem-symbolic-link"), {}};
  logoservico = {figura("areaservico"), {}};
  logoproducao = {figura("areaproducao"), {}};
  logobens = {figura("areabens"), {}};
  logovida = {figura("areavida"), {}};
  logotelemarketing = {figura("areatelemarketing"), {}};
  LogoTemeri = {figura("areatemeri"), {}};
  logosardeno = {figura("areasardeno"), {}};
  logocobranca = {figura("areacobranca"), {}};
  logotovanel = {figura("areatovanel"), {}};
  LogoGeral = {figura("areageral"), {}};
  LogoDizIdoriro = {figura("areapet"), {}};
  logofinanceiro = {figura("areafinanceiro"), {}};
  logocaixa = {figura("areacaixa"), {}};
  logoquastro = {figura("areaquastro"), {}};
  logoestoque = {figura("areaestoque"), {}};
  logogourmet = {figura("areagourmet"), {}};
  logocontrol = {figura("areacontrol"), {}};
  // Pictures are appended in the order of the names, so position 0 holds alimento1 and position 3
  // holds alimento4; GrupoBase is filled the same way. The lists are only added to here, which
  // works because a new object starts with them empty.
  for (const char* n : {"alimento1", "alimento2", "alimento3", "alimento4"}) AlimentosBase << figura(n);
  for (const char* n : {"grupo1", "grupo2", "grupo3", "grupo4"}) GrupoBase << figura(n);

  SqlScript.SetDelimiterType(dtGo);
  SqlScript.SetDelimiter(QStringLiteral(";;"));
}

namespace {
// Declared after the globals above, which are therefore already built when its constructor runs.
// That order is not promised for globals of other source files, so the constructor should not read
// those.
TVariaveis instanciaPadrao;
}  // namespace

// A pointer, so another TVariaveis can take the place of the shared one. The mark functions below
// go through it on each call and follow such a change.
TVariaveis* Variaveis = &instanciaPadrao;

// Position of the first exact match, counted from 0 and sensitive to case, or -1 when the mark is
// not in the list.
int PosicaoMarca(const QString& Texto) { return int(Variaveis->CbMarca.indexOf(Texto)); }

// Adds at the end without looking for an equal mark, so a text added twice is there twice. A
// caller that wants it once asks PosicaoMarca first.
bool AdicionaMarca(const QString& Texto) {
  Variaveis->CbMarca << Texto;
  return true;
}

// The text "e" is a command that empties the whole list, so it cannot serve as an ordinary mark to
// be removed alone. Another text loses its first occurrence only: with A, B, A, removing A leaves
// B, A. A text that is not in the list changes nothing.
bool RemoveMarca(const QString& Texto) {
  if (Texto == u"e") Variaveis->CbMarca.clear();
  else Variaveis->CbMarca.removeOne(Texto);
  // True is returned even when nothing was removed, so the result does not tell whether the mark
  // was there.
  return true;
}
