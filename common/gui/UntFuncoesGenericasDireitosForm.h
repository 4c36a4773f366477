#pragma once
// The rights and settings helpers that work on controls: the picture button a
// right enables or greys out, and the four-level tree of an option table (the
// rights and settings editors).
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QTreeWidget;
class QWidget;
class TImageGen;
class TZConnection;

// The hint suffix of a button the user may not use.
extern const QString MarcaSemDireito;  // " [você não tem direito]"

// Enables the button when Chave is "true" or the logged user holds the right
// Chave; otherwise disables it, marks its hint with MarcaSemDireito and lays the
// no-right picture "\bmp\semdireito80.bmp" (Tamanho "80") or "\bmp\semdireito40.bmp"
// over it. "false" greys it out whatever the rights. A button already marked that
// is refused again loses the mark and the picture and stays disabled. An empty key
// changes nothing. The button is disabled and marked before its picture is read,
// so a missing picture never leaves a refused button enabled.
void HabilitaBotao(TImageGen* Botao, const QString& Chave, const QString& Tamanho);
// The same for a user other than the program's (a screen's session): a right
// key is held when TemDireito says so.
void HabilitaBotao(TImageGen* Botao, const QString& Chave, const QString& Tamanho,
                   const std::function<bool(const QString&)>& TemDireito);

// Fills the tree with the rows of Sql (ordered by principal, secundario,
// terciario, quaternario) on Conexao: principal, secundario and terciario become
// nested nodes, the leaves read "[" + id_cfblob zero-filled + "] " + text. With
// ImagensDaTabela the nodes take the row's own picture columns (imagempri,
// imagemsec, imagemter, imagem); otherwise a leaf's picture is 2 when status is
// "T", else 1, or 4 and 3 when it holds the search text. Returns the number of
// leaves that hold the search text.
int MontaArvoreOpcoes(QTreeWidget* Arvore, QProgressBar* Barra, QWidget* Aviso, TZConnection* Conexao,
                      const QString& Sql, bool Expandir, bool ImagensDaTabela, const QString& Busca);
