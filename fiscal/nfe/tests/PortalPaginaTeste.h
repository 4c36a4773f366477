/*
 * Builds one HTML result page as a string. A caller starts from a Pagina, whose defaults already
 * describe a complete note, changes the fields its case is about and passes it to montar. That
 * writes the sections in a fixed order, labelled cells through celula and plain rows through
 * celulas; values held neither by Pagina nor by its products are literals there. No text is
 * escaped on the way, so what a caller puts in must already be valid HTML.
 */
#pragma once
// Result pages of the national portal's full query, built to the labels the page
// shows, for the parser's tests, the portal window's test and the benchmark.
#include <QString>
#include <QStringList>

namespace portalteste {

struct Produto {
  // Also makes the product code in the details: "1" gives "P1".
  QString numero;  // as the page numbers it
  QString descricao;
  // Written four times for its product: in the summary row and as the base of ICMS, PIS and
  // COFINS.
  QString valor;  // "1.234,56"
};

struct Pagina {
  // Compared as exact text in montar: "4.00" writes the table of payment forms, any other text
  // writes the single payment cell among the general data instead.
  QString versao = QStringLiteral("4.00");
  QString enderecoEmitente = QStringLiteral("RUA DAS FLORES, 123");
  QString baseIcms = QStringLiteral("1.234,56");
  bool cancelada = false;
  bool comNomeFantasia = true;
  // The three values add up to 1.234,56 (100,00 + 20,50 + 1.114,06), which montar writes as a
  // literal total; another list of products leaves the totals as they are.
  QList<Produto> produtos{{"1", "PARAFUSO SEXTAVADO", "100,00"},
                          {"2", "PORCA &amp; ARRUELA", "20,50"},
                          {"3", "BROCA 8MM", "1.114,06"}};
};

// Both texts go in through one arg call, so a "%1" inside rotulo is not taken for a placeholder.
// No row tag is written; a browser's HTML parser supplies the row.
inline QString celula(const QString& rotulo, const QString& valor) {
  return QStringLiteral("<td><label>%1</label><span>%2</span></td>\n").arg(rotulo, valor);
}

// A list of one text serves as a heading row. An empty text still makes its cell, so the columns
// after it keep their position.
inline QString celulas(const QStringList& c) {
  QString r = QStringLiteral("<tr>");
  for (const QString& s : c) r += QStringLiteral("<td>%1</td>").arg(s);
  return r + QStringLiteral("</tr>\n");
}

inline QString montar(const Pagina& p) {
  const bool v400 = p.versao == QLatin1String("4.00");
  QString h = QStringLiteral(
      "<html><head><meta charset=\"utf-8\"><title>Consulta</title><script>function x() { document.title = 1; }</script></head>\n"
      "<body class=\"corpo\">\n<div id=\"conteudo\"><div class=\"aba_container\">\n<h1>Dados Gerais</h1><table>");
  // The key agrees with the cells below: its digits hold 2403 (March 2024), the issuer's CNPJ,
  // model 55, series 001 and number 000001234. Change them together.
  h += celula("Chave de acesso", "3524 0312 3456 7800 0199 5500 1000 0012 3410 0000 0126");
  h += celula("Número", "1234") + celula("Série", "1") + celula("Modelo", "55");
  h += celula("Versão XML", p.versao);
  h += celula("Data de Emissão", "10/03/2024 10:15:00-03:00");
  h += celula("Data/Hora de Saída ou da Entrada", "10/03/2024 às 11:00:00-03:00");
  h += celula("Processo", "0 - com aplicativo do Contribuinte");
  h += celula("Versão do Processo", "KV 1.0");
  h += celula("Tipo de Emissão", "1 - Normal");
  h += celula("Finalidade", "1 - Normal");
  h += celula("Natureza da Operação", "VENDA DE MERCADORIA");
  h += celula("Tipo da Operação", "1 - Saída");
  if (!v400) h += celula("Forma de Pagamento", "1 - A prazo");
  h += celula("Digest Value da NF-e", "YWJjZGVmZ2hpamtsbW5vcHFyc3Q=");
  h += QStringLiteral("</table><table>") + celulas({"Eventos da NF-e"}) +
       celulas({"Evento", "Protocolo", "Data Autorização"}) +
       celulas({"Autorização de Uso", "135240000012345", "10/03/2024 às 10:16:00-03:00"});
  if (p.cancelada) h += celulas({"Cancelamento pelo emitente", "135240000099999", "11/03/2024 às 09:00:00-03:00"});
  h += QStringLiteral("</table>\n<h1>Dados do Emitente</h1><table>");
  h += celula("Nome / Razão Social", "FORNECEDOR &amp; CIA LTDA");
  if (p.comNomeFantasia) h += celula("Nome Fantasia", "FORNECEDOR");
  h += celula("CNPJ", "12.345.678/0001-99") + celula("Endereço", p.enderecoEmitente);
  h += celula("Bairro / Distrito", "CENTRO") + celula("CEP", "01234-567");
  h += celula("Município", "3550308 - SAO PAULO") + celula("Telefone", "(11) 3333-4444") + celula("UF", "SP");
  h += celula("País", "1058 - BRASIL") + celula("Inscrição Estadual", "123.456.789.110");
  h += celula("Código de Regime Tributário", "3 - Regime Normal");
  h += celula("Município da Ocorrência do Fato Gerador do ICMS", "3550308");
  h += celula("Formato de Impressão DANFE", "1 - Retrato");
  h += QStringLiteral("</table>\n<h1>Dados do Destinatário</h1><table>");
  // These labels repeat the issuer's, some in another case ("Razão social" against "Razão
  // Social"), so the section heading is what tells the two parties apart.
  h += celula("Nome / Razão social", "CLIENTE TESTE") + celula("CNPJ", "98.765.432/0001-10");
  h += celula("Endereço", "AV BRASIL, 1000") + celula("Bairro / Distrito", "JARDIM") + celula("CEP", "20000-000");
  h += celula("Município", "3304557 - RIO DE JANEIRO") + celula("Telefone", "2122223333") + celula("UF", "RJ");
  h += celula("País", "1058 - BRASIL") + celula("Inscrição estadual", "ISENTO") + celula("E-mail", "cliente@example.com");
  h += QStringLiteral("</table><h1>Totais</h1><table>");
  h += celula("Base de Cálculo ICMS", p.baseIcms) + celula("Valor do ICMS", "222,22");
  h += celula("Valor Total dos Produtos", "1.234,56") + celula("Valor Total da NFe", "1.234,56");
  h += QStringLiteral("</table>\n<h1>Dados do Transporte</h1><table>");
  h += celula("Modalidade do Frete", "9 - Sem Ocorrência de Transporte");
  h += QStringLiteral("</table><h1>Dados de Cobrança</h1><table>") + celulas({"Duplicatas"}) +
       celulas({"Número", "Vencimento", "Valor"}) + celulas({"001", "10/04/2024", "617,28"}) +
       celulas({"002", "10/05/2024", "617,28"}) + QStringLiteral("</table>");
  if (v400)
    h += QStringLiteral("<h1>Formas de Pagamento</h1><table>") +
         celulas({"Forma de Pagamento", "Valor do Pagamento", "Tipo de Integração", "CNPJ da Credenciadora", "Bandeira",
                  "Número de autorização"}) +
         celulas({"15", "1.234,56", "", "", "", ""}) + QStringLiteral("</table>");
  // The angle brackets around URGENTE are written as entities; as plain characters they would open
  // an element and the word would drop out of the text.
  h += QStringLiteral("<h1>Informações Adicionais</h1><table>") +
       celulas({"Informações Complementares de Interesse do Contribuinte"}) + celulas({"Descrição"}) +
       celulas({"PEDIDO 77 &lt;URGENTE&gt;"}) + QStringLiteral("</table>\n");
  h += QStringLiteral("<h1>Dados dos Produtos e Serviços</h1><table>") +
       celulas({"Num.", "Descrição", "Qtd.", "Unidade Comercial", "Valor(R$)"});
  for (const Produto& pr : p.produtos) {
    h += celulas({pr.numero, pr.descricao, "10,0000", "UN", pr.valor});
    h += QStringLiteral("<tr><td><table>");
    h += celula("Código do Produto", "P" + pr.numero) + celula("Código NCM", "73181500") + celula("CFOP", "5102");
    h += celula("Quantidade Comercial", "10,0000") + celula("Valor unitário de comercialização", "10,0000000000");
    h += celula("Origem da Mercadoria", "0 - Nacional") + celula("Tributação do ICMS", "00 - Tributada integralmente");
    h += celula("Modalidade Definição da BC ICMS NORMAL", "3 - Valor da Operação");
    h += celula("Base de Cálculo do ICMS Normal", pr.valor) + celula("Alíquota do ICMS Normal", "18,0000");
    h += celula("Valor do ICMS Normal", "18,00");
    // The product's inner table ends here, so the PIS and COFINS cells lie in the outer one. Both
    // taxes use the same four labels, and only the heading row before each group says which tax it
    // belongs to.
    h += QStringLiteral("</table></td></tr>") + celulas({"PIS"}) + celula("CST", "01 - Operação Tributável") +
         celula("Base de Cálculo", pr.valor) + celula("Alíquota", "1,6500") + celula("Valor", "1,65") +
         celulas({"COFINS"}) + celula("CST", "01 - Operação Tributável") + celula("Base de Cálculo", pr.valor) +
         celula("Alíquota", "7,6000") + celula("Valor", "7,60");
  }
  h += QStringLiteral("</table></div></div>\n</body></html>\n");
  return h;
}

}  // namespace portalteste
