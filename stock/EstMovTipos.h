#pragma once
// The catalogue of the movement document types: every typed stock document the
// movement screen lists (sales, purchases, quotations, service orders, returns,
// internal movements and the rest), each with the text the type combo shows, the
// one-character code of the "tipo" column, the number prefix, its tables, the
// right that offers it, the captions and titles it shows, the right keys of its
// buttons, the supervisor keys and the edit permissions.
//
// A type is a value of TipoMovimento, never the combo's text compared by the
// callers: the text is read once (TipoDoTexto) and the kind travels. Under the
// cloud module ("KELVOR HALVANI TOVARIN") five types are offered under other
// names (the aliases), which behave as the type they stand for.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class TipoMovimento {
  Nenhum,
  Cancelada,
  Compra,
  CompraConsignada,
  Consumo,
  DevolucaoVendaConsignada,
  DevolucaoCliente,
  DevolucaoFornecedor,
  EntradaInterna,
  Expedicao,
  FreteRemessa,
  GradeEntrada,
  GradeSaida,
  Locacao,
  Orcamento,
  OrcamentoCancelado,
  OrdemServico,
  PedidoCliente,
  PedidoFornecedor,
  Perdas,
  PrePedido,
  Reserva,
  ReservaCancelada,
  SaidaInterna,
  Teste,
  Transportes,
  Venda,
  VendaConsignada
};

// The running module whose combo offers the aliases and the type "Teste".
inline constexpr const char* kModuloNuvem = "KELVOR HALVANI TOVARIN";

// How a button of the type is set. Chave: by the right through the button-right
// service (held: enabled and shown; lacking: disabled and marked, its visibility
// left); PorChave: the right is asked first, then Sempre or Nunca; Sempre / Nunca:
// enabled and shown / disabled and marked whatever the rights; Livre: shown and
// enabled, no right asked; Oculto: the button stays hidden.
struct BotaoDoTipo {
  enum Modo { Chave, PorChave, Sempre, Nunca, Livre, Oculto } Modo = Oculto;
  const char* Direito = "";
};

// An edit permission: by a right, always or never.
struct PermissaoDoTipo {
  enum Modo { Chave, Sempre, Nunca } Modo = Nunca;
  const char* Direito = "";
};

// The start date of the list filter: locked on today unless the user holds the
// right (Chave), unlocked whatever the rights (Destravada), or emptied and
// unlocked each time (Limpa).
struct DataInicialDoTipo {
  enum Modo { Chave, Destravada, Limpa } Modo = Destravada;
  const char* Direito = "";
};

// Which rule the header's client column runs: the customer's or the supplier's.
enum class RegraNome { Cliente, Fornecedor };

struct TipoCatalogo {
  TipoMovimento Tipo = TipoMovimento::Nenhum;
  const char* Texto = "";       // the combo text
  const char* Codigo = "";      // the "tipo" column ("" for none)
  const char* Prefixo = "";     // "VN-" ... ("" for none)
  bool PrefixoNumera = true;    // false: numbers with the prefix are only recognised
  bool TabelasOs = false;       // os/osdet (oshst/osdethst) instead of venda/vendadet
  const char* DireitoVer = "";  // the right that offers the type
  const char* LegendaNome = "";  // caption of the header's name column ("" hidden)
  RegraNome Regra = RegraNome::Cliente;
  int Ajuda = 0;                 // help context (0: none)
  const char* Rotulo = "";       // side label, a character per line (a blank a gap)
  const char* Legenda = "";      // start of the window caption
  const char* Titulo = "";       // title of the printed documents, or the setting that holds it
  bool TituloDaConfiguracao = false;
  BotaoDoTipo Incluir, Excluir, Historico, Visualizar, Imprimir, Converter, Cancelar, Pagamento, Serie;
  const char* DireitoExcluir = "";   // supervisor key of the deletion's release
  const char* DireitoCancelar = "";  // supervisor key of the cancellation's release ("" none)
  const char* DicaCancelar = "";     // hint of the cancel button ("" the button's own)
  PermissaoDoTipo Alterar, AlterarValor, AlterarData;
  DataInicialDoTipo DataInicial;
};

// The catalogue, one entry per type, in the order of TipoMovimento after Nenhum.
const QList<TipoCatalogo>& CatalogoMovimento();
// The entry of a type (the empty entry of Nenhum for Nenhum).
const TipoCatalogo& DadosDoTipo(TipoMovimento Tipo);

// A combo text read: the type it stands for, and whether it is an alias.
struct TipoEscolhido {
  TipoMovimento Tipo = TipoMovimento::Nenhum;
  QString Texto;       // the text as the combo shows it
  bool Alias = false;  // one of the cloud module's names
};
// The type of a combo text (aliases included); Nenhum for any other text.
TipoEscolhido TipoDoTexto(const QString& Texto);
// The text the combo offers a type under the running module.
QString TextoDoTipo(TipoMovimento Tipo, const QString& Modulo);
// The key of the print layouts and conversions of the type: its own text, the
// aliases' the type they stand for.
QString ChaveImpressaoDoTipo(TipoMovimento Tipo);

// The type of a document number: the first of the recognised prefixes (in the
// catalogue's order of recognition) that the text contains anywhere; Nenhum when
// none. "US-", "EX-", "LO-" and "CD-" are not recognised.
TipoMovimento TipoDoNumero(const QString& Numero);

// The types offered to a user (each through its view right, in the order they
// are asked) as the combo's texts under the module, sorted as the combo shows
// them (letters compared without case and accents).
QStringList TiposOferecidos(const std::function<bool(const QString&)>& TemDireito, const QString& Modulo);
// The text the screen opens on among those offered: the first present of Venda,
// Orçamento, Orçamento Cancelado, Compra, Ordem de Serviço, Adesão, else the first.
QString TipoInicial(const QStringList& Oferecidos);
// Sorts combo texts as the combo does.
void OrdenaTextosTipo(QStringList& Textos);

// The tables of a type, active or in history mode: venda/vendadet
// (movihst/dethst) or, for the types kept with the service orders, os/osdet
// (oshst/osdethst). An unknown type reads venda.
struct TabelasMovimento {
  QString Movimento, Detalhe;
};
TabelasMovimento TabelasDoTipo(TipoMovimento Tipo, bool Historico);
// Whether the type's items are kept with the service orders (the OsDet dataset).
bool ItensNaOs(TipoMovimento Tipo);
