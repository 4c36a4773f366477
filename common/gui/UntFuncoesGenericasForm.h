#pragma once
// Form and control helpers of the generic routine unit: the start-up every form
// runs, focusing and colouring controls, the right-click help menu, centring a
// panel, background pictures, searching lists and memos, and the open forms.
#include <QList>
#include <QString>
#include <typeinfo>

#include "platform/KvCor.h"
#include "platform/gui/KvForm.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QWidget;
class TDBGrid;
class TZConnection;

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

// The help pop-up menu of the global-state form and its two items ("Ajuda
// específica em foco", "Ajuda completa"); the start-up sets them.
extern QMenu* CursoMenu;
extern QAction* HelpFoco;
extern QAction* HelpTotal;
// The help file of a topic: program folder + "\help\" + topic + ".chm", as a
// path of this system.
QString ArquivoAjuda(const QString& Topico);
// On the right mouse button: points the form's help at the topic, hands the
// control's Tag and Hint to HelpFoco and the topic to HelpTotal, and pops the
// help menu up at the mouse cursor.
void AbreMenuAjuda(QWidget* Remetente, QWidget* Formulario, TMouseButton Botao, const QString& Topico);

// ---- Pictures

// The background picture n (1 to 39): program folder + "\bmp\g" + three digits +
// ".jpg", as a path of this system.
QString ArquivoFundo(int Numero);
// Loads a random background picture into the image, when its file exists.
void FundoAleatorio(QLabel* Imagem);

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
