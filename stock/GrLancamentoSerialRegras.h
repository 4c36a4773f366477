#pragma once
// The serial numbers of one item of a document (TLancSeriais, "Lançamento de
// número de série") and the serials on hand of a product, without widgets.
//
// An entry document (kinds "247BCF") launches its serials in seriecp and puts
// each on hand (serie); an outgoing one launches them in serievn and takes each
// off hand by deleting its serie row, checking that one row went, so two tills
// never sell one serial. A serial's store or delete and its moves between the
// three tables run as one posting, on the shared database of the program's
// session the launch is made in (common/SessaoPrograma.h).
#include <QString>
#include <algorithm>
#include <optional>
#include <QStringList>

class TZConnection;
struct SessaoPrograma;

struct ItemSerial {
  QString TabelaItens, Numero, Maquina, Codigo, RecnoItem, Descricao;
  double Qtde = 0;
  QString Tipo, Empresa;
  // The quantity the caller read the stored item with, when it is editing it:
  // one typed over it (Qtde differs) is the quantity the caller is about to
  // store, and the serials are counted against it, not against the stored one.
  std::optional<double> QtdeLida;
};

bool TipoSerialEntrada(const QString& Tipo);

class LancamentoSerial {
public:
  LancamentoSerial(const SessaoPrograma& Sessao, const ItemSerial& Item);
  // On the shared database Rede itself (a caller holding no program session).
  LancamentoSerial(TZConnection* Rede, const ItemSerial& Item);

  const ItemSerial& Item() const { return item_; }
  bool Entrada() const { return TipoSerialEntrada(item_.Tipo); }
  // seriecp for an entry, serievn otherwise.
  QString Tabela() const;
  // The item's quantity as a whole number (0 when it is not one).
  int Maximo() const { return maximo_; }
  int Lancados() const { return int(seriais_.size()); }
  // What the line still lacks: the product's serials go to its lines of the
  // document in their order (this one's place among them), so a line ahead
  // of this one takes them first and this one lacks what is left of its own
  // quantity; never below 0 (the product's other lines take the rest).
  int Resta() const { return RestaDaLinha(maximo_, Lancados()); }
  int RestaDaLinha(int Maximo, int Lancados) const { return RestaDaLinha(Maximo, Lancados, antes_); }
  // The same with the serials Antes the lines ahead of it take.
  static int RestaDaLinha(int Maximo, int Lancados, int Antes) {
    return Maximo - std::clamp(Lancados - Antes, 0, Maximo);
  }
  // The serials launched for the item, by bar code.
  const QStringList& Seriais() const { return seriais_; }
  void Recarrega();

  // Stores a serial read or typed: the refusal's text, empty when stored.
  QString Grava(const QString& CodigoBarra);
  // Deletes a launched serial (an entry's leaves the stock; a sold one comes
  // back with the number of its entry document): the refusal's text when the
  // document no longer holds it (deleted at another workstation) or an entry's
  // serial was sold since (its sale keeps it), nothing moved; empty when deleted.
  QString Exclui(const QString& CodigoBarra);
  // Closing: whether the window may close now ("movserieparcial" on and a kind
  // "2" or "4", or nothing left), marking the item "G" (all) or "R" (some left).
  bool PodeFechar() const;
  void MarcaItem() const;

private:
  // The item's quantity the serials are counted against, its row's stored
  // quantity Guardada read in the posting: the typed one while the caller
  // changes it.
  double qtdeContada(double Guardada) const { return digitada_ ? item_.Qtde : Guardada; }

  ItemSerial item_;
  TZConnection* rede_ = nullptr;  // the session's shared database
  bool digitada_ = false;         // the caller is storing a quantity it typed over the stored one
  int maximo_ = 0;
  int outras_ = 0;  // the serials the product's other lines of the document take
  int antes_ = 0;   // of them, the lines ahead of this one
  QStringList seriais_;
};

// The serials launched for Item (seriecp for an entry kind, serievn
// otherwise); Trava inside a posting: by a locking read, what another
// workstation committed counts whatever the posting read before.
int SeriaisLancadosDoItem(TZConnection* Rede, const ItemSerial& Item, bool Trava);
// The serials the other lines of Item's product in its document take (their
// whole quantities, removed lines apart; all of them for an item not stored):
// the document's serials name the product, not a line. Trava inside a
// posting: the product's lines held in their order (the item's own with them),
// as the serial window holds them, and their quantities as stored now.
int SeriaisDasOutrasLinhasDoItem(TZConnection* Rede, const ItemSerial& Item, bool Trava = false);
// The refusal of the quantity Qtde for an item Lancados serials were launched
// for (after the user's name), empty when the quantity takes them all with the
// product's other lines (OutrasLinhas): a line lowered below its serials would
// leave serials sold or bought it no longer has.
QString RecusaQtdeAbaixoDosSeriais(double Qtde, int Lancados, int OutrasLinhas = 0);

// The serials of Item launched since Antes was read leave its document again,
// each as the window's delete takes it (a sale's back on hand): the item they
// were launched for was not stored. The refusals' texts of those that could
// not go (empty when all went).
QStringList DesfazSeriaisLancados(TZConnection* Rede, const ItemSerial& Item, const QStringList& Antes);

// The next serial offered for an entry: the last bar code of seriecp (in text
// order) plus one, as wide as it is; "000001" (width 6) when there is none.
QString SugestaoSerial(int* Tamanho);
// A run of Qtde serials from Inicio, each padded with zeros to Tamanho digits
// when Tamanho is above 0.
QStringList SequenciaSerial(const QString& Inicio, int Qtde, int Tamanho);
// The generator's fields as typed: the quantity (1 to 99.999, the shop's way:
// "1.000" is a thousand), the width (blank is 0) and the first code (digits).
// The first field refused names itself in Recusa and its edit in Campo
// ("QtdeRequerida", "TamanhoSerial", "CodigoInicial"); otherwise Codigos is the run.
struct SequenciaDigitada {
  QStringList Codigos;
  QString Recusa, Campo;
};
SequenciaDigitada LeSequenciaSerial(const QString& Inicio, const QString& Qtde, const QString& Tamanho,
                                    const QString& Usuario);

// The texts of the windows.
QString SemProdutoSerialTexto(const QString& Usuario);
QString PerguntaAbortarSeriais(const QString& Usuario);
QString PerguntaExcluirSerial(const QString& Usuario);
QString TituloSeriaisEstoque(int Quantidade);
// The serials on hand of a product, with their entry documents.
QString SqlSeriaisEstoque(const QString& Empresa, const QString& Codigo);
