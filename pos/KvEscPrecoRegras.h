#pragma once
// The rules of the price chooser (TFrmEscPreco, "Escolher Preço"), of the stock
// item's price choice (TEstoqueEscolherPreco, "Escolha o Preço de Venda") and of
// the product confirmation (TConfirmaProduto), without widgets.
#include <QList>
#include <QString>
#include <optional>

struct SessaoPrograma;

// ---- Price chooser

struct PrecosProduto {
  double Venda = 0, Promocao = 0, Revenda = 0, PromocaoRevenda = 0, Custo = 0, Compra = 0;
};
class TZConnection;

// The product's prices by its recno, read on Rede (the opener's shared
// connection); false when there is no such product.
bool LePrecosProduto(TZConnection* Rede, const QString& Recno, PrecosProduto& Precos);

struct LinhaPreco {
  QString Tipo;   // the row's number, from "1"
  QString Nome;   // the configured name of the price
  QString Preco;  // two decimals, thousands separators, right-aligned to ten characters
  double Valor = 0;  // the price shown, at the cent
};
struct EscolhaPreco {
  bool Escolheu = false;  // a price was chosen without the window
  double Preco = 0;       // the price chosen then, as shown (cut to the cent)
  bool Mostra = false;    // the window is shown (two rows or more)
  QList<LinhaPreco> Linhas;
};
// What the chooser does for the prices and the price column ("1" to "4"; "0" or
// empty: every price; a text such as "1,3": the columns that may be offered).
EscolhaPreco PreparaEscolhaPreco(const PrecosProduto& Precos, const QString& Coluna);
// The price a key chooses in the grid: Enter the current row, "1" to "4" that
// row, Esc the first row. Empty when the key chooses nothing; *Invalido when the
// row's price is zero (the grid stays, the user is told).
std::optional<double> PrecoDaTecla(const QList<LinhaPreco>& Linhas, int LinhaAtual, const QString& Tecla, bool* Invalido);
// The row a typed character moves to: the first whose number starts with it; -1.
int LinhaDoCaractere(const QList<LinhaPreco>& Linhas, const QString& Caractere);
// The refusal of a zero price, addressed to the user.
QString TextoPrecoInvalido(const QString& Apelido);

// ---- Stock item's price choice

struct OpcaoPrecoVenda {
  QString Digito;  // "1" to "6"
  QString Texto;   // "   1 - <nome> = <preço>"
  double Preco = 0;
  bool Visivel = false;
};
// The six rows, each visible under its option and the right of the session's
// user; ColunaCliente a whole number above 0 chooses its price at once (in
// *Direto, with the dollar rate).
QList<OpcaoPrecoVenda> PreparaPrecoVenda(const SessaoPrograma& Sessao, const PrecosProduto& Precos,
                                         const QString& ColunaCliente, double Dolar, std::optional<double>* Direto);
// The price a typed digit chooses, with the dollar rate (none: a hidden row or
// another key).
std::optional<double> PrecoDoDigito(const QList<OpcaoPrecoVenda>& Opcoes, const QString& Digito, double Dolar);

// ---- Product confirmation

struct TextosConfirmacao {
  QString Descricao, Codigo, CodigoFabrica, Preco;
  bool MostraCodigoFabrica = false;
};
TextosConfirmacao TextosConfirmaProduto(const QString& Descricao, const QString& Codigo, const QString& CodigoFabrica,
                                        double Preco);
