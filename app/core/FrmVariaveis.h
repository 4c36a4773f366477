#pragma once
// Program-wide values of the global-state unit. They live for the whole run; the
// start-up, the database activation, the login and the settings loaders write them,
// every subsystem reads them.
//
// Some values are known by two names: the database layer and the shared routines
// use one, the start-up and the settings the other. Each such pair is one value;
// the second name is a reference to the first (DriveSistema is UnidadePrograma,
// UsuarioLogado is ApelidoLogado ...).
#include <QString>
#include <QStringBuilder>
#include <QStringList>
#include <array>
#include <functional>

#include "app/core/FrmVariaveis_Figuras.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvCor.h"
#include "platform/KvDateTime.h"

// Program folder: on Linux the drive (UnidadePrograma) is empty and the folder
// (PastaPrograma) is the whole absolute path; both are declared with the path
// helpers in platform/KvArquivos.h. Files of the program folder are reached
// through CaminhoPrograma("\\dir\\file").
extern QString& DriveSistema;  // = UnidadePrograma
extern QString& PastaSistema;  // = PastaPrograma
extern QString PastaMysql;     // drive of the local MySQL installation (empty here)
extern QString& DriveMySql;    // = PastaMysql

// Sets the program folder from a path (the working folder at start-up):
// UnidadePrograma empty, PastaPrograma the absolute path without a trailing
// separator, PastaMysql = UnidadePrograma.
void DefinePastaPrograma(const QString& pasta);

// The program database's name, derived from the program folder: its last
// segment in lower case, accents removed, blanks, hyphens and dots turned into
// "_", any other character outside [a-z0-9_] dropped, at most 20 characters
// ("/srv/Loja São-Bento" gives "loja_sao_bento"; "kelvor" when nothing is left).
// The temporary database is this name followed by "tmp".
QString NomeBancoPrograma();

// Logins of this computer's own server and of the shared database.
extern QString UsuarioLocal;
extern QString SenhaLocal;
extern QString& UsuarioBanco;  // = UsuarioLocal
extern QString& SenhaBanco;    // = SenhaLocal
extern QString UsuarioRede;
extern QString SenhaRede;
extern QString IpDoServidor;
extern QString IpDesteMicro;
extern QString NomeComputador;
extern QString FuncaoRede;     // "UNICO", "SERVIDOR" or "ESTACAO"
extern QString& PapelMaquina;  // = FuncaoRede
extern QString ChaveHalvani;   // cloud key; empty outside cloud mode
extern QString MotorTabelas;   // storage engine named when a table is created
extern QString& MotorTabela;   // = MotorTabelas
extern QString ChaveRede;      // "rede": the key that names the shared database in the table routines
extern bool BancoAtivado;      // set when the database activation starts
extern QString TituloAbertura;
extern bool TesteInternetLigado;  // network option testeinternetligada

// The server's clock is read when a record is written or a text printed
// (AgoraServidor, db/UntFuncoesSql.h): no copy of it is kept.
extern QString TabelaLogAtual;  // lg + mm + yyyy

// The logged user. The login sets it when a user enters and clears it when he
// leaves (DefineLoginAtual, called from app/FrSenhaEnRegras.cpp and the tests'
// fixtures only); every other routine reads it and none writes it.
struct TLogin {
  QString Apelido;      // login name: vendedor.Apelido, or the reseller's name
  QString IdVendedor;   // vendedor.id_vendedor; empty for a reseller
  QString Tipo;         // how he entered: "Usuário" or "Revenda"
  QString TipoUsuario;  // vendedor.TipoUsuario ("SUPERVISOR", ...)
};
const TLogin& LoginAtual();
void DefineLoginAtual(const TLogin& Novo);
// The login's values under the names the routines read.
extern const QString& ApelidoLogado;      // = LoginAtual().Apelido
extern const QString& UsuarioLogado;      // = ApelidoLogado
extern const QString& IdVendedorLogado;   // = LoginAtual().IdVendedor
extern const QString& TipoLogin;          // = LoginAtual().Tipo
extern const QString& TipoUsuarioLogado;  // = LoginAtual().TipoUsuario

// The running module's name in upper case ("KELVOR CAIXA"), named once by the
// start-up (DefineModuloEmExecucao); every other routine only reads it.
const QString& ModuloEmExecucao();
void DefineModuloEmExecucao(const QString& Nome);

// The system the program runs as ("Frente de Caixa", "Pet", "Balcão" ...), named by
// the start-up, the menus and the screens that run as another one for a while;
// every other routine only reads it. DefineSistemaEmExecucao runs the area's
// change the program installs (TVariaveis::DefineSistemaAtivoChange: its theme and
// pictures) when the name differs; RepoeSistemaEmExecucao names it without that
// change (a guard putting back the name it found).
const QString& SistemaEmExecucao();
void DefineSistemaEmExecucao(const QString& Nome);
void RepoeSistemaEmExecucao(const QString& Nome);

// The workstation.
// The company this workstation works for: set at login, or when the till or the
// counter chooses another; every other routine only reads it.
extern const QString& EmpresaLogada;
extern const QString& EmpresaLocal;  // = EmpresaLogada
void DefineEmpresaLogada(const QString& Empresa);
// Told each time the company is set: the connection module installs it, to put its
// connections in the company's time zone (db/FusoDaLoja.h).
void DefineAvisoEmpresaLogada(std::function<void()> Aviso);
extern QString VersaoPrograma;
extern QString& VersaoSistema;  // = VersaoPrograma
extern QString VersaoResumida;  // the first four characters of VersaoSistema
// Folder number of this version on the update server: downloads use the paths
// "/public/versao" + VersaoAtualizacao + "/...".
extern QString VersaoAtualizacao;
extern QString& PastaModulo;  // = VersaoAtualizacao
extern QString IdentificacaoMicro;
extern QString NumeroMaquina;
// The workstation's number as it is at the call (empty before it is settled), and
// its setter (the start-up's default "a0", the number's routines).
QString NumeroDestaEstacao();
void DefineNumeroDestaEstacao(const QString& Numero);
// This workstation's settings tables: "configgrl", "cfgrlblob" and "cfbalcao"
// followed by NumeroMaquina (set by the machine-number routines and the settings
// loaders).
extern QString TabelaConfigMaquina;
extern QString TabelaOpcoesMaquina;
extern QString TabelaBalcaoMaquina;
extern bool NumeracaoMultiEmpresa;  // network option numeracaomultiempresa
extern QString ChaveModulo;         // key of the active area; names its picture folder "\btn\" + key
extern int LarguraMenu;             // width of the module list of the main form

// Catalogue dates (dd/mm/yyyy) are declared in app/core/FrmVariaveis_Catalogos.h.

// Company and paper defaults for prints (the settings loaders replace the first four).
extern QString NomeEmpresa;
extern QString EnderecoEmpresa1;
extern QString EnderecoEmpresa2;
extern QString EstadoEmpresa;
extern QString SimboloMoeda;
extern QString ComprimentoPapel;  // paper length of the current printer, mm
extern QString LarguraPapel;      // paper width, mm
extern QString IndiceImpressora;  // printer chosen for the next print
extern QString IndiceImpressoraPadrao;
extern QString ConfirmaPreImpressao;    // "SIM" or "NAO"
extern QString CodigoProdutoEscolhido;  // handed back by the product search and kit windows
extern QString QuantidadeEscolhida;

// Currency words of the amount in words ("REAL"/"REAIS" for Brazil), set when the
// global settings load; empty before.
extern QString MoedaSingular;
extern QString MoedaPlural;
extern QString& NomeMoeda;        // = MoedaSingular
extern QString& NomeMoedaPlural;  // = MoedaPlural

// Filled by the settings loaders (app/FrmVariaveisConfiguracao.h).
extern QString NomeBanco;          // the shared database's name
extern QString PrefixoTemporario;  // NomeBanco + "tmp.": qualifier of the temporary database's tables
// One-character document type codes whose items add to stock, take from stock and
// leave stock alone. Fixed values, known before any login or settings load: the
// start's own recount reads them before anyone logs in.
extern const QString TiposEntradaEstoque;
extern const QString TiposSaidaEstoque;
extern const QString TiposSemEstoque;
extern QString DireitoLiberacao;  // right asked for by the supervisor release

// The module table: 52 codes and names, of which the first 42 are filled.
constexpr int QuantidadeModulos = 52;
extern std::array<QString, QuantidadeModulos> CodigosModulos;
extern std::array<QString, QuantidadeModulos> NomesModulos;

// An edit of the global-state form used as a variable: its text, and a change
// event that runs when a different text is written (writing the same text again
// runs nothing). It reads as a QString; write it with "=". The mutating members of
// QString (clear, append ...) change the text without the event: assign instead.
class TEditTexto : public QString {
public:
  using Evento = std::function<void(TEditTexto* Sender)>;

  TEditTexto() = default;
  explicit TEditTexto(const QString& texto) : QString(texto) {}
  TEditTexto(const TEditTexto&) = default;
  // Copying a whole edit (a new global state) takes its text and event, running nothing.
  TEditTexto& operator=(const TEditTexto& outro) {
    QString::operator=(outro);
    OnChange = outro.OnChange;
    return *this;
  }
  TEditTexto& operator=(const QString& texto);

  const QString& Text() const { return *this; }
  void SetText(const QString& texto) { *this = texto; }

  Evento OnChange;
};

// Joined with "+" like any QString.
template <>
struct QConcatenable<TEditTexto> : QConcatenable<QString> {};

// A menu item that carries values: the right-click help menu keeps the help file
// and topic of the control clicked in the hint and tag of its items.
struct TItemMenu {
  QString Caption;
  QString Hint;
  int Tag = 0;
  bool Visible = true;
};

// The global-state object. Its edits, list and memo "controls" are plain typed
// members; the routines of the system read and write them through the single
// instance Variaveis.
class TVariaveis {
public:
  TVariaveis();

  // Edits. The seventeen edits of DefineSistemaAtivoChange share the change event of
  // the system in execution (the area's activation and theme); TipoNegocio has its
  // own; NumeroMovimentoConvertido has none that does anything.
  TEditTexto TipoNegocio;  // "Loja", "Restaurante", "Padaria" or "Pet shop"
  TEditTexto NumeroMovimentoConvertido;
  TEditTexto NumeroDanfeZ;     // number of the last NF-e or NFC-e issued
  TEditTexto NfeDuplicidadeZ;  // duplicity indication of the last transmission
  // The company header of prints.
  TEditTexto EmpresaCnpj, EmpresaInscricaoEstadual, EmpresaRazaoSocial, EmpresaFantasia, EmpresaEndereco, EmpresaNumero,
      EmpresaBairro, EmpresaCep, EmpresaTelefone;
  // Edits nothing writes, kept for the event they share.
  TEditTexto ReplicacaoDataBaseRemota, ReplicacaoHostName, ReplicacaoUser, ReplicacaPassword, CapturouXml, TipoOficina;

  // Gives the system in execution (SistemaEmExecucao) and the seventeen edits that
  // share its change event that event.
  void DefineSistemaAtivoChange(const TEditTexto::Evento& evento);

  // Memos: one text a line.
  QStringList MemoApoio;        // shared scratch text (the change report of a record ...)
  QStringList MemoX;            // statements of the SQL script run next (ExecutaScriptSql)
  QStringList NfeErroZ;         // error text of the last NF-e or NFC-e transmission
  QStringList PnMemoBalcao;     // message text of the counter sale
  QStringList ConfigBase;       // catalogue of the network options (app/FrmVariaveis_Catalogos.h)
  QStringList ConfigBaseLocal;  // catalogue of the workstation options
  QStringList SenhaBase;        // catalogue of the rights
  QStringList PetServico;       // the pet services that seed configpet

  // Lists.
  QStringList ListaConfigRede;        // keys of the network options that are on
  QStringList ListaConfigRedeTotal;   // keys of all network options
  QStringList ListaConfigLocal;       // keys of this workstation's options that are on, lower case
  QStringList ListaConfigLocalTotal;  // keys of all workstation options
  // The user lists of the login, the messenger and the project screens.
  QStringList LbxUsuarios;               // sector headings " --- > " + sector, each followed by its users
  QStringList LbxUsuariosAtivos;         // users not deactivated today, sorted
  QStringList LbxUsuariosTotal;          // all users, sorted
  QStringList LbxSetor;                  // the sectors
  QStringList LbxUsuariosProjeto;        // users who may record project occurrences, sorted
  QStringList Lb1, ListApoio, CkFiltro;  // scratch lists
  QStringList TotalImpressao;            // print layouts of the movement documents (app/FrmVariaveis_Catalogos.h)
  QStringList TotalConversao;            // document conversions, "[origin kind] origin -> target"
  QStringList CampoConversao;            // fields copied in a conversion, "[LABEL] (column)"
  QStringList ArqBkp;                    // tables of the backup
  QStringList CbMarca;                   // program-wide marks; vehicle makes of the customer screens
  QStringList EmpresaGrupo;              // the group's active companies
  QStringList EmpresaVisivel;            // the companies the logged user may see

  // Colour holders: CorSolida's colour is the theme's solid colour of title bars and
  // panels and its font colour the text on it; CorLetraDegradee's font colour is the
  // text colour over the gradient.
  struct TCorPainel {
    TColor Color = clWhite;
    TColor FontColor = clBlack;
  };
  TCorPainel CorSolida{0x575757, clWhite};
  TCorPainel CorLetraDegradee{clWhite, clWhite};

  // Pictures (app/core/FrmVariaveis_Figuras.h): the program's artwork, loaded when
  // first read; screens copy them, the theme and the logo writers replace them.
  TFigura DegradeePadrao, DegradeeAzul, DegradeeLaranja, DegradeeVermelho, DegradeeAmarelo, DegradeeAmareloOuro,
      DegradeeVerde, DegradeeLilaz, DegradeeMusgo, DegradeeRosa;
  TFigura LogoEmpresa, EmpresaLogo, Foto;
  TFigura BtBase32, BtBase64;  // their sizes set the heights of buttons and button panels
  TFigura LogoSql;             // "\bmp\lgreg.bmp" of the program folder, loaded at start
  TFigura LogoReg, LogoKelvorMenu, LogomarcaKelvor, LogoKelvor, LogoRminiatura, LogoBrisvel, Brisvel,
      LogoOrvantaOrganizer, LogoVerticalPequena, LogoMedia, LogoVeravovo, ImagemVeravovo, Duzudude, quastro,
      LogomarcaParceiro;
  TFigura ImFrentedecaixa, ImTemeri, ImOficina, ImBrisvel, ImSardeno, ImDizIdoriro, ImProducao, ImOtica, ImMercado,
      ImErp, ImCalimo, ImPelimar;
  TFigura ImMonitor1, ImMonitor2, FundoSardeno;
  TFigura ImTrue, ImFalse;
  TFigura ImagemCliente;
  TFigura SimboloDental;
  TFigura VeterinarioAssinatura, Assinatura;
  TFigura Eu32, ImEquipe32;  // the logged user's 32 x 32 photo

  // Picture buttons: the fallback button pictures of each area (normal, pressed).
  struct TBotaoImagem {
    TFigura Picture1, Picture2;
    QString Hint;
  };
  TBotaoImagem Indefinido32Azul, Indefinido32Amarelo, Indefinido32Roxo, Indefinido32Musgo, Indefinido32Cinza,
      Indefinido32Laranja, Indefinido32Vermelho, Indefinido32Bege, Indefinido32Ouro, Indefinido32Aqua;
  TBotaoImagem Indefinido64Azul, Indefinido64Amarelo, Indefinido64Roxo, Indefinido64Musgo, Indefinido64Cinza,
      Indefinido64Laranja, Indefinido64Vermelho, Indefinido64Bege, Indefinido64Ouro, Indefinido64Aqua;
  TBotaoImagem BtCaminhao;

  // Standard button pictures whose glyph screens copy into their own buttons.
  struct TBotaoPadrao {
    TFigura Glyph;
    QString Hint;
  };
  TBotaoPadrao NewGravar, NewIncluir, NewClonar, NewExcluir, NewAlterar, NewSaida, NewSiga, NewCancel, NewPrint,
      NewImporta, NewRefresh, NewLimpa, Newcheck, NewPreview, NewFiltro, FiltroAtivo, NewCalculadora, NewOrvanta,
      NewPrintSetup, NewAjuda, NewConciliado, NewExcluirNuvem, NewLupa, NewUpload, NewVinculo;
  // Area logos, written to files by the logo writer.
  TBotaoPadrao logoservico, logoproducao, logobens, logovida, logotelemarketing, LogoTemeri, logosardeno, logocobranca,
      logotovanel, LogoGeral, LogoDizIdoriro, logofinanceiro, logocaixa, logoquastro, logoestoque, logogourmet,
      logocontrol;

  // Picture lists: the built-in food and product-group pictures, and the team's photos.
  QList<TFigura> AlimentosBase, GrupoBase, Equipe32;

  // The multi-statement SQL processor of the scripts: a line reading "go" ends a statement.
  TZSQLProcessor SqlScript;

  // The right-click help menu: its items keep the help file and topic of the
  // control clicked (the help in focus is the menu's own, AjudaEmFoco in
  // common/gui/UntFuncoesGenericasForm.h; HelpTotal: the screen's help file in the
  // hint; Cursoaudiovisual1: the course name).
  TItemMenu Cursoaudiovisual1{QStringLiteral("Curso Áudio-visual"), QString(), 0, false};
  TItemMenu HelpTotal{QStringLiteral("Ajuda completa"), QString(), 0, true};
};

// The single instance (never null).
extern TVariaveis* Variaveis;

// The program-wide marks (Variaveis->CbMarca): record keys the user ticked in a grid.
// Index of the text among the marks, -1 when absent.
int PosicaoMarca(const QString& Texto);
// Appends the text (duplicates allowed); true.
bool AdicionaMarca(const QString& Texto);
// "e" clears every mark; any other text is removed once when present; true.
bool RemoveMarca(const QString& Texto);

// The start values of the program-wide values and the module table, as the
// global-state form's creation sets them (separators, catalogue dates, company and
// paper defaults, printer indexes, product defaults, versions, database login
// defaults, ChaveRede, LarguraMenu). Version is the program's version text
// ("4.95.0-301").
void IniciaVariaveis(const QString& Versao);
