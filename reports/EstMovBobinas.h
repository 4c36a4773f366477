#pragma once
// The movement screen's raw text prints: the 10 cm roll (65 columns), the 12 cm
// roll (79 columns), the quick letter (80 columns) and the compressed quick
// letter (135 columns), in the printer's own bytes (Windows-1252, each line
// ended by 0x0A 0x0D, SI 0x0F for condensed print where the layout puts it).
// The lines are composed from a plain value of the document (DocumentoBruto),
// read once from the stored rows with bound values; printing sends them as one
// raw job and reports whether they reached the printer.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/KvCurrency.h"

class TZConnection;
class TRAWPrinter;

namespace bobinamov {

struct ItemBruto {
  QString Tipo, Codigo, CodigoFornecedor, Descricao, Unidade, Localizacao, Fornecedor;
  double Qtde = 0, Ipi = 0;
  Currency PrecoVenda, Total, VlDesconto;
  // The whole line's discount: a consigned sale's or a rental's VlDesconto is
  // of each unit it charges, any other line's is the line's.
  Currency DescontoLinha;
};

struct EntradaBruta {
  QString Documento, Forma, Vencimento, Pagamento;  // dates dd/mm/yyyy ("" none)
  Currency Previsto, Real;  // grossed up by the form's administration fee
};

struct ClienteBruto {
  QString Fantasia, Nome, Cpf, Cgc, InscricaoEstadual, FoneResidencial, FoneComercial, Logradouro, Endereco, Numero,
      Bairro, Cep, Referencia, Cidade, Estado, Apelido;
};

struct DocumentoBruto {
  // The shop: company name and address lines.
  QString Empresa, Endereco1, Endereco2;
  QString Titulo;        // the document's print title
  QString Simbolo = QStringLiteral("R$");
  QString DataServidor;  // dd/mm/yyyy
  QString Hora;          // the workstation's clock (hh:mm:ss)
  QString Numero, Data, Cliente, Vendedor, Observacao;
  QString TipoDocumento;  // the header's kind code ("D" a pre-order)
  Currency Total, DescontoTotal;
  std::optional<ClienteBruto> Cadastro;  // the customer of that trade name
  std::vector<ItemBruto> Itens;          // every item row, removed ones included
  std::vector<EntradaBruta> Entradas;
};

// Which entries of the document's company the document is read with: all of
// them (the screen's list, the rolls and the compressed letter), or only its
// customer's (the quick letter).
enum class EntradasBruto { DaTela, DoCliente };

// Reads the document Numero of Empresa from its header and item tables, items
// in the order of the column OrdemItens.
DocumentoBruto LeDocumentoBruto(TZConnection* Conexao, const QString& TabelaMovimento, const QString& TabelaDetalhe,
                                const QString& Empresa, const QString& Numero, const QString& OrdemItens,
                                EntradasBruto Entradas);

// The layouts' lines (SI included as the character 0x0F).
QStringList LinhasBobina10(const DocumentoBruto& D);
QStringList LinhasBobina12(const DocumentoBruto& D);
QStringList LinhasCartaRapido(const DocumentoBruto& D);
QStringList LinhasCartaComprimida(const DocumentoBruto& D);

// The roll's credit line of that width: "---->" ... "<---", naming the program.
QString CreditoBobina(int Largura);

// The lines as one raw job on the printer; false, with the reason in Erro, when
// they did not reach it.
bool ImprimeBruto(TRAWPrinter& Impressora, const QStringList& Linhas, QString& Erro);

}  // namespace bobinamov
