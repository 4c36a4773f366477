#pragma once
// Form and control helpers of the generic routine unit: the start-up every form
// runs, focusing and colouring controls, the right-click help menu, centring a
// panel, background pictures, searching lists and memos, and the open forms.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <typeinfo>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "platform/KvCor.h"
#include "platform/gui/KvForm.h"

class QAction;
class QUrl;
class TImageGen;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QWidget;
class TDBGrid;
class TZConnection;

// ---- Typed dates

// The date typed in a (masked) date edit, read as DataDigitadaDiaMesAno reads it
// ("20/06/26" is 20/06/2026, " 5/07/26" the 5th): each empty place of the mask
// is a blank, whichever character the mask shows for it, so a place left empty
// inside a number is no date. Invalid when the edit holds no date.
QDate DataDoCampo(const QLineEdit* Campo);
// The text of a (masked) edit as shown, each empty place of the mask a blank
// ("_5/06/2026" is " 5/06/2026"), where QLineEdit::text drops them ("5/06/2026",
// whether the 5 stands first or second). Empty when there is no edit.
QString TextoDoCampo(const QLineEdit* Campo);
// The date typed in a (masked) date edit, for a check or a filter that reads a
// date text: dd/mm/yyyy when DataDoCampo reads one ("01/12/26__" is 01/12/2026,
// "_5/12/2026" 05/12/2026); empty when nothing is typed; else the text as shown
// ("5_/12/2026"), which no check takes for a date.
QString DataDigitadaNoCampo(const QLineEdit* Campo);
// The same for a (masked) date and time edit: dd/mm/yyyy hh:mm when DataHoraDigitada
// reads the moment with its time ("_5/12/2026 08:00" is 05/12/2026 08:00), the
// day alone (dd/mm/yyyy) when the time is left blank; empty when nothing is
// typed; else the text as shown ("5_/12/2026 08:00"), which no check takes for a
// moment.
QString MomentoDigitadoNoCampo(const QLineEdit* Campo);
// A period's bound read from its box: Lido is its moment (ComHora) or date as
// MomentoDigitadoNoCampo or DataDigitadaNoCampo give it, the box as shown when
// left blank. When it is typed but no date, the refusal TextoDataIncorreta(Apelido,
// Rotulo) is told, the focus goes to the box and the answer is false.
bool LimiteDigitadoNoCampo(QLineEdit* Campo, bool ComHora, const QString& Apelido, const QString& Rotulo,
                           QString& Lido);

// ---- Form start-up and focus

// The divisor D of the screen scale of AjustaResolucao for a screen size (the form
// is scaled by 100 / D); 0 for no scaling, -1 for the 640-pixel screen, which
// keeps the scale and takes the font "Sans Serif" size 7.
int DivisorResolucao(int Largura, int Altura);
// Fixes the number and date separators and scales the form to the screen (or to
// a screen of the given size).
void AjustaResolucao(QWidget* Formulario);
void AjustaResolucao(QWidget* Formulario, int LarguraTela, int AlturaTela);
// Gives the control the focus (one that cannot take it is passed over); with
// Abortar "S" ends the calling operation silently afterwards.
void FocaCampo(QWidget* Campo, const QString& Abortar);
// Colours a field on entry (Modo "1") or exit (any other text).
void ColoreCampo(const QString& Modo, QWidget* Campo, TColor CorEntrada, TColor CorSaida, TColor CorEntradaSoLeitura,
                 TColor CorSaidaSoLeitura);
// Centres a panel in an area Largura x Altura; optionally shows it and focuses Foco;
// with Abortar "S" ends the calling operation silently afterwards.
void CentralizaPainel(QWidget* Painel, QWidget* Foco, int Largura, int Altura, bool Mostrar, const QString& Abortar);

// The right-click help menu of every screen: its items "Ajuda específica em
// foco", "Curso Áudio-visual" and "Ajuda completa" are the help in focus
// (AjudaEmFoco) and those of the global state (Variaveis->Cursoaudiovisual1,
// HelpTotal), whose hints and tags keep the help file and topic of the control
// clicked. Made on first use.
QMenu* CursoMenu();
// The help of the control clicked: the file in the hint, the topic in the tag. Set
// by the help menu's opening and by the screens that point it at a topic of their own.
const TItemMenu& AjudaEmFoco();
void DefineAjudaEmFoco(TItemMenu Foco);
void DefineArquivoAjudaEmFoco(const QString& Arquivo);
void DefineTopicoAjudaEmFoco(int Topico);
// The handlers of the three items: the control's topic (AjudaEmFoco's tag, "0"
// below 1) of the file named by its hint; the contents of the screen's
// file (HelpTotal's hint, nothing when empty); the course video named by
// Cursoaudiovisual1's hint (AbreCursoAudioVisual).
void HelpFocoClick();
void HelpTotalClick();
void Cursoaudiovisual1Click();
// Makes a right click on a control of any form open the help menu, with the
// form's name as the screen's help topic; a form whose property
// PropriedadeArquivoAjuda names a help file (without extension) has that file as
// its help and the control's Tag as the topic in it.
void InstalaMenuAjuda();
inline constexpr const char* PropriedadeArquivoAjuda = "arquivoAjuda";
// The help page of a topic: program folder + "\help\" + topic + ".html", as a
// path of this system (a name given with the ".chm" of older menus takes ".html").
QString ArquivoAjuda(const QString& Topico);
// Opens the help page of the file (a topic name) in the system's viewer, at the
// topic Contexto when it is a number above 0. A missing page is fetched from the
// update server ("/public/versao" + module folder + "/help/"); when it is still
// missing, a notice names it.
void ChamaAjuda(const QString& Contexto, const QString& Arquivo);
// A right click on each control opens the help topic named after the control
// (ChamaAjuda), in place of the control's own context menu; the other buttons
// keep the control's own press handler.
void AjudaNoCliqueDireito(const QList<QWidget*>& Controles);
// The right mouse button on a named control of the window (any created so far)
// opens the help topic named after that control instead of its own menu.
void AjudaNoBotaoDireito(QWidget* Janela);
// Opens a local file (a help page, a video, a document) with the system's
// program for it; false when nothing could open it.
bool AbreNoSistema(const QString& Arquivo, const QString& Ancora = QString());
// Opens a web page (http:// or https:// only) in the system's browser; false
// when refused or nothing could open it.
bool AbreEnderecoWeb(const QString& Endereco);
namespace kv::teste {
// Replaces the system's opener (tests); an empty function restores it.
void defineAbridorSistema(std::function<bool(const QUrl&)> abridor);
}  // namespace kv::teste
// On the right mouse button: points the form's help at the topic, hands the
// control's Tag and Hint to AjudaEmFoco and the topic to HelpTotal, and pops the
// help menu up at the mouse cursor.
void AbreMenuAjuda(QWidget* Remetente, QWidget* Formulario, TMouseButton Botao, const QString& Topico);

// ---- Pictures

// The background picture n (1 to 39): program folder + "\bmp\g" + three digits +
// ".jpg", as a path of this system.
QString ArquivoFundo(int Numero);
// Loads a random background picture into the image, when its file exists.
void FundoAleatorio(QLabel* Imagem);
// The 39 background pictures' paths as found now, an empty text where a picture
// is missing: a screen that shows one after every item looks them up once.
QStringList ArquivosDeFundo();
// FundoAleatorio choosing among the pictures ArquivosDeFundo found.
void FundoAleatorio(QLabel* Imagem, const QStringList& Arquivos);

// The width of a small (32-pixel) picture button; the loaders compare a
// button's width with it to choose the fall-back picture.
extern int LarguraBtBase32;
// Loads the button's two pictures from the files Base + "1" and Base + "2" with
// ".bmp", ".jpg" or ".png" (Base: program folder + "\btn\" + group + "\" +
// name). With Baixar, missing pictures are fetched from the update server first
// and what is still missing takes the group's "Indefinido32" or "Indefinido64"
// picture (Tamanho "64" asks for the large one); without Baixar a button without
// pictures is hidden with its companion.
void CarregaImagemBotao(TImageGen* Botao, const QString& Base, QWidget* Companheiro, bool Baixar,
                        const QString& Tamanho);
// The same with the PNG pictures Base + "1.png" and "2.png", fetched as PNG.
void CarregaImagemBotaoJpg(TImageGen* Botao, const QString& Base, QWidget* Companheiro, bool Baixar,
                           const QString& Tamanho);
// Fetches Nome + "1.bmp" and "2.bmp" of the group from the update server
// ("/public/btn/" + group + "/") into Pasta; files already there are kept.
void BaixaImagemBotao(const QString& Pasta, const QString& Nome, const QString& Grupo);
void BaixaImagemBotaoPng(const QString& Pasta, const QString& Nome, const QString& Grupo);
// Reads the PNG file into the button: a file ending in "1.png" fills Picture1,
// any other Picture2, and the button is shown with its hint; a plain image
// control takes it as its picture.
void CarregaPng(QWidget* Botao, const QString& Arquivo);
// Writes the BMP picture as JPEG (quality 100) beside it, with the extension ".JPG".
void ConverteBmpJpg(const QString& Arquivo);

// ---- Small openers and sounds

// Shows the page at Endereco in the picture and page viewer when Modo is "web".
void VisualizaImagem(const QString& Modo, const QString& Endereco);
// Plays the sound file once, when it exists, without waiting (through the
// system's player; nothing when there is none).
void TocaSom(const QString& Arquivo);
// The texts of the keyboard lock state: "MAIÚSCULAS" or "minúsculas", "NUM" or empty.
QString TextoMaiusculas(bool CapsLock);
QString TextoTravaNumerica(bool NumLock);
// Writes the lock state into the two panels of a status bar.
void MostraEstadoTeclado(QLabel* PainelMaiusculas, QLabel* PainelNumerico);

// The openers of the company chooser, the price chooser and the supervisor
// release live with the routines without widgets.

// ---- Lists and memos

// True when any item of the check list is ticked.
bool ExisteItemMarcado(const QListWidget* Lista);
// Index of the first item (line) that contains the text, ignoring case of A-Z; -1 when none.
int ProcuraItemLista(const QListWidget* Lista, const QString& Texto);
int ProcuraLinhaMemo(const QPlainTextEdit* Memo, const QString& Texto);
// True when an item equals the text, both upper-cased without quotes and blanks.
bool ExisteItemLista(const QListWidget* Lista, const QString& Texto);

// ---- Filling lists from the database

// Fills a combo box with the values of a column ("select Campo from Tabela
// [where Condicao] order by Campo Ordem", lower-cased): each value once, in the
// statement's order; a leading blank item with ItemEmBranco. A statement that
// does not open leaves the combo box as it was.
void PreencheComboSql(QComboBox* Combo, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                      const QString& Condicao, const QString& Ordem, bool ItemEmBranco, bool Limpar);
// Fills a combo box with the distinct values of a column; the condition
// "Primeira Maiuscula" filters nothing and capitalises every value.
void PreencheListaSql(QComboBox* Combo, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                      const QString& Condicao, bool Limpar);
// Fills a check list with the distinct values of a column, each ticked as Marcado
// says (on the shared database in cloud mode).
void PreencheListaDistintos(QListWidget* Lista, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                            const QString& Condicao, bool Marcado);

// ---- Grids

// Index of the first grid column whose field is Campo (ignoring case of A-Z); a
// field without a column is an error.
int IndiceColunaGrade(const TDBGrid* Grade, const QString& Campo);
// Titles of the visible columns centred, in the colours given; the column
// ColunaDestaque (when 0 or more) green with white text.
void FormataTituloGrade(TDBGrid* Grade, TColor CorFundo, TColor CorFonte, int ColunaDestaque);

// ---- Open forms

// True when the form is among the open forms; with Trazer it is brought up in the
// window state.
bool FormularioAberto(const TForm* Formulario, TWindowState EstadoJanela, bool Trazer);
// True when an open form has the name (ignoring case and quotes); with Mostrar the
// first is shown in the window state.
bool FormularioAbertoNome(const QString& Nome, TWindowState EstadoJanela, bool Mostrar);
// The program's own windows, which the screens of the registers, the reports and
// the survey set aside while they take the whole screen and give back when they
// leave: the main window and the assistant's user window. They live above these
// screens, so the program installs who they are (DefineJanelasDoPrograma); until
// it does there are none and nothing steps aside.
enum class JanelaDoPrograma { Principal, Assistente };
struct JanelasDoPrograma {
  std::function<TForm*()> Principal;   // the main window, when it is open
  std::function<TForm*()> Assistente;  // the assistant's user window, when it was created
};
void DefineJanelasDoPrograma(JanelasDoPrograma Janelas);
// The window when it exists (shown or not), null otherwise.
TForm* JanelaDoProgramaAberta(JanelaDoPrograma Qual);
// Shows the window, when it exists, in the window state (as FormularioAbertoNome
// with Mostrar does); true when it exists.
bool MostraJanelaDoPrograma(JanelaDoPrograma Qual, TWindowState EstadoJanela);
// The assistant's user window while it is in use on the screen (created and not
// hidden); null otherwise. Screens that take the whole screen minimise it and give
// it back in its normal state.
TForm* JanelaAssistenteEmUso();
// True when an open form's caption contains the title (or, with Exato "S", equals
// it ignoring case and quotes); each match is closed (Fechar) or activated.
bool FormularioAbertoTitulo(const QString& Titulo, TWindowState EstadoJanela, bool Fechar, const QString& Exato);
// True when an open form's caption is exactly the title.
bool JanelaAberta(const QString& Titulo);
// Closes every open form of exactly the class (not descendants); frees it with Liberar.
void FechaFormularios(const std::type_info& Classe, bool Liberar);
template <typename T>
void FechaFormularios(bool Liberar) {
  FechaFormularios(typeid(T), Liberar);
}

// The keys of the small number dialogs: Enter confirms, Esc leaves (both keys
// consumed), any other character is typed in capitals; every key restarts the
// idle countdown.
void TeclaConfirmaOuSai(QChar& Key, const std::function<void()>& Confirma, const std::function<void()>& Sai);
