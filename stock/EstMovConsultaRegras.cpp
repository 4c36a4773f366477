/*
 * Decides which lookup a key or double click opens on a movement's items or header, and which
 * products a movement may list. Nothing is queried here: the answers are descriptions, flags or
 * SQL text that the caller acts on. The item lookup picks a branch by key, then by column, and its
 * table lookups pass through one builder that sets the common fields before a branch adds its
 * filter, edit table or right. No state is kept between calls beyond constant strings.
 */
#include "stock/EstMovConsultaRegras.h"

#include <QStringList>

#include "platform/KvTeclas.h"

namespace {

// Compares the whole name ignoring case, so "Codigo" matches "codigo" but "codigoipi" does not.
bool colunaItemE(const QString& Coluna, const char* Nome) {
  return Coluna.compare(QLatin1String(Nome), Qt::CaseInsensitive) == 0;
}

ConsultaItemMovimento consultaItemTabela(const char* Tabela, const char* Coluna, const char* Copia, const char* Destino,
                                         const char* Titulo, const char* Extra1 = "", const char* Extra2 = "") {
  return ConsultaTabelaMovimento(Tabela, "rede", Coluna, Copia, Destino, Titulo, Extra1, Extra2);
}

const QString& filtroNaoDemitido() { return FiltroNaoDemitido(); }

}  // namespace

// The pointers must not be null, and an absent extra is passed as "", since Extra2 is dereferenced
// below. Only the title is read as UTF-8; an accented table or column name would be garbled by the
// Latin-1 conversion.
ConsultaItemMovimento ConsultaTabelaMovimento(const char* Tabela, const char* Banco, const char* Coluna,
                                              const char* Copia, const char* Destino, const char* Titulo,
                                              const char* Extra1, const char* Extra2) {
  ConsultaItemMovimento c;
  c.Tipo = ConsultaItemMovimento::Acao::Tabela;
  c.Tabela = QLatin1String(Tabela);
  c.Banco = QLatin1String(Banco);
  c.Coluna = QLatin1String(Coluna);
  c.Copia = QLatin1String(Copia);
  c.Destino = QLatin1String(Destino);
  c.Titulo = QString::fromUtf8(Titulo);
  c.Extra1 = QLatin1String(Extra1);
  c.Extra2 = QLatin1String(Extra2);
  // Percentages of a base width in pixels: the searched column takes half,
  // the others share the rest.
  c.Base = 420;
  // With a second extra the 420 pixels split into 210, 105 and 105; without one, into 252 and 168,
  // and the third column gets no width.
  c.Largura1 = *Extra2 ? 50 : 60;
  c.Largura2 = *Extra2 ? 25 : 40;
  c.Largura3 = *Extra2 ? 25 : 0;
  return c;
}

const QString& FiltroNaoDemitido() {
  // The null test is needed because a comparison with null never holds. The text carries its own
  // "where" and a bare "or": a condition appended with "and" would bind to the null test alone, so
  // parentheses are needed before extending it.
  static const QString f = QStringLiteral(" where Demissao<'1867-10-01' or Demissao is null");
  return f;
}

// A key or column with no lookup gets a default-constructed result. On "vendedor" the key chooses
// the source: F4 lists Revenda, F3 lists Vendedor, and both fill the same column.
ConsultaItemMovimento ConsultaColunaItem(int Tecla, const QString& Coluna, TipoMovimento Tipo, const QString& Codigo,
                                         const QString& Empresa, const QDate& Hoje) {
  if (Tecla == VK_F4) {
    if (!colunaItemE(Coluna, "vendedor")) return {};
    ConsultaItemMovimento c =
        consultaItemTabela("Revenda", "Fantasia", "Fantasia", "vendedor", "Relação de Revendas", "Estado", "RazaoSocial");
    c.Filtro = filtroNaoDemitido();
    return c;
  }
  if (Tecla != VK_F3) return {};
  // A consignment return's code is chosen among the consigned sale's items
  // still to return, a lookup that comes with the return relation.
  if (Tipo == TipoMovimento::DevolucaoVendaConsignada && colunaItemE(Coluna, "codigo")) return {};
  // For a consigned sale's return just "descricao" gets here, as its "codigo" has already left
  // above; this order must stay.
  if (colunaItemE(Coluna, "codigo") || colunaItemE(Coluna, "descricao")) {
    ConsultaItemMovimento c;
    c.Tipo = ConsultaItemMovimento::Acao::Produtos;
    c.ColunaDepois = QStringLiteral("qtde");
    return c;
  }
  // The search runs on the name, but what is copied to the item is the supplier's id.
  if (colunaItemE(Coluna, "fornecedor"))
    return consultaItemTabela("fornec", "fantasia", "id_fornecedor", "id_fornecedor", "Tabela de Fornecedores",
                              "id_fornecedor");
  if (colunaItemE(Coluna, "unidade"))
    return consultaItemTabela("Unidade", "descricao", "descricao", "unidade", "Unidade Relacionada", "unidade",
                              "relacao");
  if (colunaItemE(Coluna, "ipicst")) {
    ConsultaItemMovimento c = consultaItemTabela("ipi", "Codigoipi", "Codigoipi", "ipicst",
                                                 "Situação tributária do IPI", "DescricaoIpi");
    c.TabelaEdicao = QStringLiteral("ipi");
    c.Direito = QStringLiteral("ipiver");
    c.ColunasDepois = 1;
    return c;
  }
  if (colunaItemE(Coluna, "sittrib")) {
    ConsultaItemMovimento c = consultaItemTabela("tributo", "Codigo", "Codigo", "sittrib", "Situação tributária",
                                                 "empresa", "Descricao");
    c.TabelaEdicao = QStringLiteral("tributo");
    c.Direito = QStringLiteral("vertributo");
    c.ColunasDepois = 1;
    return c;
  }
  if (colunaItemE(Coluna, "lote")) {
    ConsultaItemMovimento c =
        consultaItemTabela("Validade", "Lote", "Lote", "lote", "Lote de Validade", "Saldo", "Validade");
    c.Filtro = QStringLiteral(" where Codigo=:codigo and Empresa=:empresa");
    // Each placeholder in the filter needs its parameter here under the same name, so the text and
    // the list change together.
    c.Parametros = {{QStringLiteral("codigo"), Codigo}, {QStringLiteral("empresa"), Empresa}};
    // A purchase may take any batch of the product; every other document only
    // those still valid.
    if (Tipo != TipoMovimento::Compra) {
      // A batch expiring on Hoje itself still passes; one with a null validade does not.
      c.Filtro += QStringLiteral(" and validade>=:hoje");
      c.Parametros.append({QStringLiteral("hoje"), Hoje});
    }
    return c;
  }
  if (colunaItemE(Coluna, "vendedor")) {
    ConsultaItemMovimento c =
        consultaItemTabela("Vendedor", "Nome", "Nome", "vendedor", "Relação de Funcionários", "Tipo", "Empresa");
    c.Filtro = filtroNaoDemitido();
    return c;
  }
  return {};
}

// The type name must match exactly, case and accents included, while the column ignores case. A
// listed type answers false whatever the column.
bool DuploCliqueItemConsulta(const QString& NomeTipo, const QString& Coluna) {
  static const QStringList marcam{QStringLiteral("Orçamento"),  QStringLiteral("Venda Consignada"),
                                  QStringLiteral("Locação"),    QStringLiteral("Pré-Pedido"),
                                  QStringLiteral("Nova Versão"), QStringLiteral("Pedido para Fornecedor")};
  if (marcam.contains(NomeTipo)) return false;
  return colunaItemE(Coluna, "descricao") || colunaItemE(Coluna, "vendedor") || colunaItemE(Coluna, "codigo");
}

bool DuploCliqueCabecalhoConsulta(const QString& Coluna) {
  for (const char* c : {"empresa", "nomecliente", "natureza", "vendedor"})
    if (colunaItemE(Coluna, c)) return true;
  return false;
}

// Returns a bare condition without "where" or "and", or an empty string when no restriction
// applies, so the caller must test for empty before joining it. Rows with a null tipoproduto also
// fail the condition.
QString CondicaoProdutosMovimento(const QString& NomeTipo) {
  for (const char* t : {"Consumo", "Pedido para Fornecedor", "Compra"})
    if (NomeTipo == QString::fromUtf8(t)) return QString();
  return QStringLiteral("tipoproduto<>'Consumo'");
}
