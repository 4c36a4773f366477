#pragma once
// Cheques on the banks' pre-printed forms without widgets: the positions of the
// eight printed items of each bank (table banco) with the defaults a new bank
// gets, the checks before a cheque prints, the texts of a cheque (amount,
// words, date parts) and the rows of a cheque copy.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "finance/SessaoFinanceiro.h"
#include "platform/KvCurrency.h"

class TZConnection;

// The printed items, in the order the layout stores them.
enum class ItemCheque { Valor, Extenso1, Extenso2, Nominal, Cidade, Dia, Mes, Ano };
constexpr int ItensCheque = 8;
// The column prefix of an item in banco ("ChequeValor" ... "ChequeExtenso2").
QString ColunaItemCheque(ItemCheque Item);

// The layout designer's edges: a point within 3 pixels of the end of a span of
// Tamanho pixels (a label's right edge, the sample's bottom edge) is on its edge,
// where a label narrows instead of moving.
inline bool NaBordaCheque(int Posicao, int Tamanho) { return Posicao >= Tamanho - 3; }

struct PosicaoItem {
  int Top = 0, Left = 0;
  bool operator==(const PosicaoItem&) const = default;
};
struct LayoutCheque {
  QString Banco;  // banco.descricao
  bool Achado = false;
  bool Configurado = false;  // ChequeValorTop filled
  std::array<PosicaoItem, ItensCheque> Posicoes{};
  QString Atualizado;  // "dd/MM/yyyy hh:mm:ss" of the last store, empty when never
  PosicaoItem& operator[](ItemCheque i) { return Posicoes[size_t(i)]; }
  const PosicaoItem& operator[](ItemCheque i) const { return Posicoes[size_t(i)]; }
};
// The layout of a bank as stored. With Defaults, a bank never laid out gets the
// default layout and a bank whose city top is 0 the city at (126, 200), both
// written to its row at once; a second words line at top 0 is given (70, 74)
// but not stored.
LayoutCheque LeLayoutCheque(TZConnection* Rede, const QString& Banco, bool Defaults);
// Stores the moment and the positions the user moved since Lido, the layout as
// the designer read it: an item another workstation moved meanwhile stays; one
// both moved takes the user's place, and he is told once the posting ended. On the
// session's shared database, its user told.
bool GravaLayoutCheque(const SessaoFinanceiro& S, const LayoutCheque& Layout, const LayoutCheque& Lido,
                       QString* Erro = nullptr);
// The bank names, in name order.
QStringList BancosCheque(TZConnection* Rede);
// The bank of an account (conta.nomebanco); *Existe false when the account is
// not registered.
QString BancoDaConta(TZConnection* Rede, const QString& Conta, bool* Existe);

// Before printing: the account, its bank and the bank's layout must exist.
// Empty when the cheque may print, else the message.
QString ConfereImpressaoCheque(TZConnection* Rede, const QString& Conta);

// The texts of a cheque.
struct TextosCheque {
  QString Valor;    // "* 1.234,56 *"
  QString Extenso;  // "( UM MIL ... )x.x.x. ..."
  QString Dia, Mes, Ano;
};
TextosCheque MontaTextosCheque(Currency Valor, const QDate& Data);
// The words split into lines no wider than Largura as Mede measures them
// (words kept whole; a word wider than the line is cut).
QStringList QuebraExtensoCheque(const QString& Texto, double Largura, const std::function<double(const QString&)>& Mede);

// One row of a cheque copy.
struct LinhaCopiaCheque {
  Currency Valor;
  QString Historico, Cliente, Documento, CustoPrincipal, CustoSecundario, Nf, NumeroDocumento, ClienteConta;
};
// The copy row of an entry (a recpag row of a dataset).
LinhaCopiaCheque LinhaCopiaDe(const class TDataSet& Entrada);
// The marked rows of the workstation among Pagos, the entries the cheque pays as
// its caller took them (their paid value when above 0, else the forecast one),
// in key order: a mark left on another entry (of another list, an earlier
// cheque's) is not copied as paid by this one.
QList<LinhaCopiaCheque> LinhasCopiaMarcadas(const SessaoFinanceiro& S, const QList<qint64>& Pagos);
// Writes the rows into the workstation's listing work table (emptied first).
void GravaLinhasCopia(const SessaoFinanceiro& S, const QList<LinhaCopiaCheque>& Linhas);
// The heading of a copy.
QString TerceiroTituloCopia(const QString& Emissao, const QString& Usuario, const QString& Numero, const QString& Valor,
                            const QString& Conta, const QString& Favorecido);
