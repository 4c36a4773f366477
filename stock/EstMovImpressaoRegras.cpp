/*
 * Turns a stock document's type, settings and rows into the choices, checks and texts its prints
 * need; nothing here opens a print. For the chooser, a list of texts is built for the type, the
 * configured default is looked up in it, and the chosen text is mapped to a routine whose
 * availability is tested apart. For the notes, entries, amounts and dates become ready-made lines,
 * totals and titles, and the counter left by the A5 payment lines is the one the memo height
 * expects. No state is kept between calls except constant tables, and a statement that cannot be
 * opened reads as no result.
 */
#include "stock/EstMovImpressaoRegras.h"

#include <QHash>
#include <algorithm>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// The first column of the first row of a statement with bound values (empty
// without a row).
QString valorImpmov(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros) {
  TZQuery q(Conexao);
  // A statement that fails to open gives the same empty text as one without rows, so callers read
  // both as "not found".
  if (!AbreConsultaParametros(&q, Conexao, Sql, Parametros)) return QString();
  q.First();
  if (q.Eof() || q.FieldCount() == 0) return QString();
  return q.Fields(0)->AsString();
}

// The first column as the number the server gave (0 when no row): its text
// would carry the program's decimal comma.
double numeroImpmov(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros) {
  TZQuery q(Conexao);
  // A failed statement also gives 0, so a caller cannot tell it from a true sum of zero.
  if (!AbreConsultaParametros(&q, Conexao, Sql, Parametros)) return 0;
  q.First();
  if (q.Eof() || q.FieldCount() == 0) return 0;
  return q.Fields(0)->AsFloat();
}

}  // namespace

namespace impmov {

// Looks the whole text up in a table built once, on the first call. Several texts share one
// routine (the "Nota Simples A4" variants give NotaA4), so the result alone does not tell the
// variants apart: whoever runs it still needs the text for the layout.
Escolha EscolhaDoTexto(const QString& Texto) {
  static const QHash<QString, Escolha> tabela = [] {
    QHash<QString, Escolha> t;
    const struct {
      const char* texto;
      Escolha e;
    } linhas[] = {
        {"Listagem de Produtos por data e cliente", Escolha::ListagemProdutos},
        {"Compromisso de depósito", Escolha::CompromissoDeposito},
        {"Nota Simples A4 Produto x Serviço", Escolha::NotaProdutoServico},
        {"Nota Simples fr3", Escolha::NotaSimplesFr3},
        {"Nota A4 com total de caixas fr3", Escolha::NotaCaixasFr3},
        {"Orçamento fr3", Escolha::OrcamentoFr3},
        {"Nota Expedição", Escolha::NotaExpedicao},
        {"Nota Custódia", Escolha::NotaCustodia},
        {"Nota de Locação", Escolha::NotaLocacao},
        {"Contrato", Escolha::Contrato},
        {"Nota Simples A4 com Unidade Relacionada", Escolha::NotaUnidadeRelacionada},
        {"Nota Simples A5", Escolha::NotaA5},
        {"Nota Simples A5 sem Preço", Escolha::NotaA5},
        {"Nota Simples A5 Letter", Escolha::NotaA5Letter},
        {"Modelo Novo", Escolha::ModeloNovo},
        {"Nota Simples A4", Escolha::NotaA4},
        {"Nota Simples A4 sem Preços", Escolha::NotaA4},
        {"Nota Simples A4 sem Código de Fábrica", Escolha::NotaA4},
        {"Nota Simples A4 com Localização", Escolha::NotaA4},
        {"Nota Simples A4 com Localização Preço Venda", Escolha::NotaA4},
        {"Nota Simples Carta", Escolha::NotaA4},
        {"Nota Simples A4 sem Preço nos Itens", Escolha::NotaA4},
        {"Nota Simples Formulário Customizado", Escolha::NotaA4},
        {"Nota Simples A4 Preço de Custo", Escolha::NotaA4},
        {"Nota Simples A4 Restante da Venda", Escolha::NotaA4},
        {"Nota Simples sem Preço Formulário Customizado", Escolha::NotaA4},
        {"Carta / A4 com Dolar", Escolha::NotaA4},
        {"Carta Rápida Comprimida", Escolha::CartaRapidaComprimida},
        {"Fatura Pré Impressa", Escolha::FaturaPreImpressa},
        {"Fatura Completa", Escolha::FaturaCompleta},
        {"Recibo", Escolha::Recibo},
        {"Etiqueta", Escolha::Etiqueta},
        {"Bobina 12 cm", Escolha::Bobina12},
        {"Bobina 10 cm", Escolha::Bobina10},
        {"Térmica 48 colunas descrição em 2 linhas", Escolha::NotaVendaRecibo},
        {"Genérica 48 colunas descrição em 2 linhas", Escolha::NotaVendaRecibo},
        {"Bobina Térmica 48 colunas", Escolha::Termica48},
        {"Bobina Térmica 41 colunas", Escolha::Termica41},
        {"Bobina comprovante de serviço", Escolha::ComprovanteServico},
        {"Carta Rapido", Escolha::CartaRapido},
        {"Nota Simples A4 com Imagem", Escolha::NotaA4Foto},
        {"Boleto Bancário", Escolha::BoletoBancario},
    };
    // The captions carry accents in UTF-8, so they must be decoded as such; read as Latin-1,
    // "Orçamento fr3" would become another key and never be found.
    for (const auto& l : linhas) t.insert(QString::fromUtf8(l.texto), l.e);
    return t;
  }();
  // A text outside the table is taken as the title of a user print form, which is how the titles
  // from FormulariosUsuario find their routine. A caption changed in the list but not in the table
  // lands here too, with no error, and a user form titled like a table entry runs the built-in
  // routine.
  return tabela.value(Texto, Escolha::FormularioUsuario);
}

// Only two choices depend on a flag. A value added to the enum is available by default until it
// gets a case of its own here.
bool EscolhaDisponivel(Escolha E, bool EmiteBoleto, bool ImprimeCompromisso) {
  switch (E) {
    case Escolha::CompromissoDeposito:
      return ImprimeCompromisso;
    case Escolha::BoletoBancario:
      return EmiteBoleto;
    default:
      return true;
  }
}

QStringList MontaListaImpressao(const QString& Chave, const QStringList& Gravadas, const QStringList& Catalogo,
                                const QStringList& Formularios, const QString& Modulo, const QString& TextoTipo,
                                const QStringList& Contratos) {
  // The catalogue replaces the shop's list only when that list is wholly empty. A shop list that
  // has lines, but none for this type, gives no built-in choices rather than the catalogue's.
  const QStringList& fonte = Gravadas.isEmpty() ? Catalogo : Gravadas;
  // Both brackets belong to the mark, so that the key "1" matches "[1]" but not "[10]".
  const QString marca = QLatin1Char('[') + Chave + QLatin1Char(']');
  QStringList r;
  for (const QString& linha : fonte) {
    if (!linha.contains(marca)) continue;
    // The mark ends in "]", so a line that passed the test above has one and the position is never
    // -1. For the key "1", the line "[1] Recibo" has it at 2 and the text is taken from 4, past
    // the bracket and the blank: "Recibo". The result must equal a text of EscolhaDoTexto exactly,
    // so a second blank would make it a user form.
    const qsizetype fecha = linha.indexOf(QLatin1Char(']'));
    r << linha.mid(fecha + 2, 200);
  }
  r << Formularios;
  static const QStringList tiposNuvem{QStringLiteral("Venda"), QStringLiteral("Adesão"), QStringLiteral("Nova Versão"),
                                      QStringLiteral("Transferência Entrada"), QStringLiteral("Transferência Saída"),
                                      QStringLiteral("Desenvolvimento")};
  // These entries come on top of what the lists gave, and nothing drops a text that is already
  // there.
  if (Modulo == QLatin1String(kModuloNuvem) && tiposNuvem.contains(TextoTipo))
    r << QStringLiteral("Compromisso de depósito") << Contratos << QStringLiteral("Nota Simples fr3");
  // The order is by character code, not by language: capitals come before small letters, and an
  // accented initial comes after "z". EscolhaPadrao must get the list as sorted here, as its index
  // points into it.
  std::sort(r.begin(), r.end());
  return r;
}

QStringList FormulariosUsuario(TZConnection* Conexao) {
  TZQuery q(Conexao);
  QStringList r;
  // The module is fixed to "venda", whatever the document's type, so the same forms are offered to
  // all types. If the statement fails the list is empty and the chooser still shows its other
  // entries.
  if (!AbreConsultaParametros(&q, Conexao,
                              QStringLiteral("select tituloformulario from impressaotipo where modulo=:modulo and "
                                             "ativo=:ativo"),
                              {{QStringLiteral("modulo"), QStringLiteral("venda")},
                               {QStringLiteral("ativo"), QStringLiteral("S")}}))
    return r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  return r;
}

EscolhaPadraoImpressao EscolhaPadrao(const QString& Padrao, const QStringList& Lista, const QString& TextoTipo,
                                     const QString& Apelido) {
  EscolhaPadraoImpressao r;
  // An empty default is tested first because it deserves its own notice; looked up in the list, it
  // would be reported as a configured name that was not found.
  if (Padrao.isEmpty()) {
    r.Aviso.Texto = Apelido + QStringLiteral(
                                  " não foi definido na configuração o tipo de impressão padrão escolha o tipo de "
                                  "impressão !!!");
    return r;
  }
  // The text must match whole and with case; the first match counts. When there is none, indexOf
  // gives -1, the same value Indice starts with, so a negative index always comes with a notice.
  r.Indice = static_cast<int>(Lista.indexOf(Padrao));
  if (r.Indice < 0)
    r.Aviso.Texto = Apelido + QStringLiteral(" o tipo de impressão configurado [") + Padrao +
                    QStringLiteral("] não foi encontrado na relação ") +
                    QStringLiteral("de tipo de impressões disponiveis para o tipo de movimentação de estoque [") +
                    TextoTipo + QStringLiteral("] escola o tipo de impressão !!!");
  return r;
}

// Decides which register AtencaoDoDocumento reads. TestaRecibo does not use this list but makes
// its own test, so a type added here changes nothing for the receipt.
bool TipoDeFornecedor(TipoMovimento Tipo) {
  switch (Tipo) {
    case TipoMovimento::Compra:
    case TipoMovimento::PedidoFornecedor:
    case TipoMovimento::FreteRemessa:
    case TipoMovimento::EntradaInterna:
    case TipoMovimento::DevolucaoFornecedor:
      return true;
    default:
      return false;
  }
}

QString AtencaoDoDocumento(TZConnection* Conexao, TipoMovimento Tipo, const QString& Cliente, const QString& Empresa) {
  // The party of the document's company, else the first entered of the name
  // (another shop's may bear it too).
  const ParametrosSql p{{QStringLiteral("fantasia"), Cliente}, {QStringLiteral("empresa"), Empresa}};
  // The ordering added to the statement puts the document's company first, and the readers take
  // the first row, so a row of another company serves only as a fallback. Both values are bound by
  // name, in p.
  if (TipoDeFornecedor(Tipo))
    return valorImpmov(Conexao, QStringLiteral("select contato from fornec where fantasia=:fantasia") + EmpresaPrimeiroSql(),
                       p);
  // The order of the tables is the order of preference: a customer wins over a prospect or
  // reseller of the same trade name. The first table with a row ends the search, even if its
  // nickname is empty; a table whose statement fails is passed over.
  for (const char* tabela : {"cliente", "clipot", "revenda"}) {
    TZQuery q(Conexao);
    if (!AbreConsultaParametros(&q, Conexao,
                                QStringLiteral("select apelido from ") + QString::fromLatin1(tabela) +
                                    QStringLiteral(" where fantasia=:fantasia") + EmpresaPrimeiroSql(),
                                p))
      continue;
    q.First();
    if (!q.Eof()) return q.Fields(0)->AsString();
  }
  return QString();
}

AvisoMovimento TestaRecibo(TZConnection* Conexao, TipoMovimento Tipo, const QString& Cliente, const QString& Apelido) {
  const bool fornecedor = Tipo == TipoMovimento::CompraConsignada;
  // Only the existence of a row matters, so any record of that trade name will do, whichever
  // company it belongs to. An empty result means not registered.
  const QString recno =
      valorImpmov(Conexao,
                  QStringLiteral("select recno from ") +
                      (fornecedor ? QStringLiteral("fornec") : QStringLiteral("cliente")) +
                      QStringLiteral(" where fantasia=:fantasia limit 1"),
                  {{QStringLiteral("fantasia"), Cliente}});
  AvisoMovimento a;
  if (!recno.isEmpty()) return a;
  a.Texto = fornecedor ? Apelido + QStringLiteral(", Fornecedor não cadastrado, use F3 para pesquisar fornecedor. ") +
                             QStringLiteral("É necessário que o fornecedor esteja cadastrado para emissão do recibo.")
                       : Apelido + QStringLiteral(" cliente não cadastrado, use F3 para pesquisar clientes. ") +
                             QStringLiteral("É necessário que o cliente esteja cadastrado para emissão do recibo.");
  return a;
}

QString VendaLigada(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  // The link is kept on the sale's side: its column placa holds the number of the other document.
  // With several such sales the statement names no order, so which one comes back is not fixed.
  return valorImpmov(Conexao,
                     QStringLiteral("select numero from venda where empresa=:empresa and placa=:numero limit 1"),
                     {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}});
}

double QuantidadeExpedicao(TZConnection* Conexao, const QString& TabelaDetalhe, const QString& Empresa,
                           const QString& Numero) {
  // The sum is wrapped in coalesce because it is null when no row matches, and so is the text
  // searched by locate, or a line without text would give null and drop out of the sum. Rows
  // without a company are counted along with those of the document's company.
  return numeroImpmov(Conexao,
                      QStringLiteral("select coalesce(sum(qtde),0) from ") + TabelaDetalhe +
                          // Goods given back in an exchange (X, or "[Troca]" in the text)
                          // are none of the goods dispatched.
                          QStringLiteral(" where numero=:numero and (empresa=:empresa or empresa is null) and "
                                         "tipo not in ('R','X') and locate('[Troca]',coalesce(detalhada,''))=0"),
                      {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}});
}

// The values are quoted into the text, not bound, so the statement can be opened as it stands. The
// coalesce keeps lines whose tipo is null, which a plain comparison with 'R' would drop. Lines
// given back in an exchange stay in, so whoever adds up the rows has to leave them out with
// LinhaTrocaExpedicao.
QString SqlItensNotaExpedicao(const QString& TabelaDetalhe, const QString& Empresa, const QString& Numero) {
  return QStringLiteral("select * from ") + NomeSqlSeguro(TabelaDetalhe) + QStringLiteral(" where empresa=") +
         EntreAspas(Empresa) + QStringLiteral(" and numero=") + EntreAspas(Numero) +
         QStringLiteral(" and coalesce(tipo,'')<>'R' order by recno");
}

bool LinhaRetiradaExpedicao(const QString& Tipo) { return Tipo.trimmed() == QLatin1String("R"); }

// Follows the exchange test in the sum of QuantidadeExpedicao: the two must change together, or
// the quantity printed and the lines counted would differ.
bool LinhaTrocaExpedicao(const QString& Tipo, const QString& Detalhada) {
  return Tipo.trimmed() == QLatin1String("X") || Detalhada.contains(QLatin1String("[Troca]"));
}

CustodiaDocumento Custodia(double Quantidade, double Entregue, const QString& Apelido) {
  CustodiaDocumento c;
  c.Quantidade = Quantidade;
  c.Entregue = Entregue;
  // The quantities are doubles, so they are compared with a tolerance. Adding 1 to both sides is
  // needed because qFuzzyCompare works relative to its operands and fails near zero. With 10
  // ordered and 7 delivered there is no notice; with 10 and 10, or 0 and 0, the note is refused.
  if (qFuzzyCompare(1.0 + Quantidade, 1.0 + Entregue)) {
    c.Aviso.Texto = Apelido + QStringLiteral(", todos os itens já foram entregues ") +
                    QStringLiteral("não é possível imprimir nota de custódia !!!");
    c.Aviso.Tipo = QStringLiteral("ERRO");
  }
  return c;
}

int AlturaPainelImpressao(int Entradas, int AlturaAtencao) {
  // Each entry takes 20 and the attention row counts twice. When the entries need less than 100, a
  // further 100 is added to the height; it is not a minimum. With a row of 25, 3 entries give 60 +
  // 50 + 100 = 210, while 5 entries give 100 + 50 = 150.
  int altura = 20 * Entradas + 2 * AlturaAtencao;
  if (altura - 2 * AlturaAtencao < 100) altura += 100;
  return altura;
}

QString CondicaoDocumentoFinanceiro(const QString& Coluna) {
  return CondicaoEntradasDoDocumento(Coluna, QStringLiteral("numero_doc"));
}

AvisoMovimento PerguntaSemPagamento(TipoMovimento Tipo, bool SemEntradas, const QString& Apelido, bool Letter) {
  AvisoMovimento a;
  // A notice with an empty text means there is nothing to ask, so callers go on printing without a
  // question.
  if (!SemEntradas) return a;
  if (Tipo != TipoMovimento::Venda && Tipo != TipoMovimento::PedidoCliente) return a;
  a.Texto = Apelido + (Letter ? QStringLiteral(", não existe pagamentos associados deseja imprimir mesmo assim ?")
                              : QStringLiteral(", Não existem pagamentos associados deseja imprimir mesmo assim ?"));
  a.Titulo = QStringLiteral("Responda-me");
  a.Tipo = QStringLiteral("?");
  return a;
}

TotaisNota TotaisNotaA5(Currency Total, Currency DescontoTotal, Currency AcrescimoTotal, Currency DescontosItens,
                        Currency AcrescimosItens) {
  // Adds the raw integers of the amounts, so no cents are lost to floating point on the way.
  auto soma = [](std::initializer_list<Currency> v) {
    int64_t b = 0;
    for (Currency c : v) b += c.bruto();
    return Currency::deBruto(b);
  };
  TotaisNota t;
  // Works back from the amount to pay: discounts are added and the surcharge on the total is taken
  // off. A total of 90 with a discount of 10 on the total and 5 on the items gives Soma 105,
  // Outros 15 and Liquido 90.
  t.Soma = Currency::deBruto(soma({Total, DescontosItens, DescontoTotal}).bruto() - AcrescimoTotal.bruto());
  t.Outros = soma({DescontoTotal, DescontosItens});
  t.OutrosVisivel = t.Outros > 0;
  // There is one line for both kinds, so surcharges take it only when no discount does. A total of
  // 110 with a surcharge of 10 on the total gives Soma 100, Outros 10 with Acrescimo set, and
  // Liquido 110.
  if (!t.OutrosVisivel) {
    const Currency acrescimos = soma({AcrescimoTotal, AcrescimosItens});
    if (acrescimos > 0) {
      t.Outros = acrescimos;
      t.OutrosVisivel = t.Acrescimo = true;
    }
  }
  t.Liquido = Total;
  return t;
}

QString NumeroNota(double Valor) {
  // Formats the absolute value, so that the minus sign does not count as a digit in the grouping.
  // QString::number ignores the locale, so the last three characters are always the point and two
  // decimals.
  QString t = QString::number(std::abs(Valor), 'f', 2);
  QString inteiro = t.left(t.size() - 3);
  // Goes from right to left, so that a point inserted does not shift the places still to come.
  // 1234567.8 becomes "1234567", gets points at 4 and then at 1, and ends as "1.234.567,80".
  // Stopping above 0 keeps "123" from becoming ".123".
  for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
  // The small threshold keeps a rounding remainder such as -0.001 from printing as "-0,00".
  return (Valor < -0.004 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') + t.right(2);
}

QStringList LinhasPagamentoA5(const QList<EntradaNota>& Entradas, const QString& Empresa, const QString& Numero,
                              const QString& Nf, const QString& CodigoTipo, const QString& Simbolo, int& Contador) {
  QStringList r;
  Contador = 0;
  for (const EntradaNota& e : Entradas) {
    // An entry may carry the document's number or that of its invoice, followed by "-F". The test
    // for an empty Nf is needed, as otherwise the bare "-F" would match entries of other
    // documents.
    const bool doDocumento =
        e.Documento.contains(Numero) || (!Nf.isEmpty() && e.Documento.contains(Nf + QStringLiteral("-F")) &&
                                         !e.Documento.startsWith(QLatin1String("VN")));
    // The walk ends here instead of skipping, so the caller must order the entries with the
    // document's own together at the front; an entry after a foreign one is not printed.
    if (e.Empresa != Empresa || !doDocumento) break;
    const auto em = [&CodigoTipo](std::initializer_list<const char*> codigos) {
      for (const char* c : codigos)
        if (CodigoTipo == QLatin1String(c)) return true;
      return false;
    };
    bool toma = false;
    // Codes 1, 5 and 6 take the receivable side, 2 and 4 the payable side, and the last group
    // takes entries of either side. A code in none of the groups takes nothing, so a new document
    // type prints no payments until it is added here.
    if (em({"1", "5", "6"})) toma = e.Tipo == 2 || e.Tipo == 4;
    else if (em({"2", "4"})) toma = e.Tipo == 1 || e.Tipo == 3;
    else toma = em({"0", "3", "7", "8", "9", "D"});
    if (!toma) continue;
    // Counts only the entries taken; one of the wrong kind is skipped without ending the walk.
    ++Contador;
    // Real decides whether the entry is paid, but the amount printed is Pago, which for a card
    // comes from the expected value.
    if (e.Real > 0)
      r << QStringLiteral("Pag Efetivado :") + e.Documento + QStringLiteral("  Venc:") + e.Vencimento +
               QStringLiteral("  ") + Simbolo + QLatin1Char(':') + NumeroNota(e.Previsto) + QStringLiteral("  Pago:") +
               e.Pagamento + QStringLiteral("  ") + Simbolo + QLatin1Char(':') + NumeroNota(e.Pago) +
               QStringLiteral("  ") + e.Forma + QStringLiteral("  Doc:") + e.NumeroDocumento;
    else
      r << QStringLiteral("Pag a Vencer  :") + e.Documento + QStringLiteral("  Venc:") + e.Vencimento +
               QStringLiteral("  ") + Simbolo + QLatin1Char(':') + NumeroNota(e.Previsto) + QStringLiteral("  ") +
               e.Forma + QStringLiteral("  Doc.:") + e.NumeroDocumento;
  }
  // Three lines give 4, and no lines give 1. AlturaMemoA5 gets its room from this count, so the
  // extra one must stay in step with it.
  ++Contador;
  return r;
}

QStringList LinhasPagamentoA4(const QList<EntradaNota>& Entradas, const QString& Simbolo) {
  QStringList r;
  // Nothing is filtered here, unlike in the A5 lines: the caller must pass only the entries of the
  // document.
  for (const EntradaNota& e : Entradas) {
    QString l = QStringLiteral("Pag Doc:") + e.Documento + QStringLiteral("  Venc:") + e.Vencimento +
                QStringLiteral("  ") + Simbolo + QLatin1Char(':') + NumeroNota(e.Previsto) + QStringLiteral("  ") +
                e.Forma + QStringLiteral("  Doc.:") + e.NumeroDocumento;
    // The paid part shows RealBruto, not Pago, so for a card it is the paid amount that appears.
    if (e.Real > 0)
      l += QStringLiteral("  Pago:") + e.Pagamento + QStringLiteral("  ") + Simbolo + QLatin1Char(':') +
           NumeroNota(e.RealBruto);
    r << l;
  }
  return r;
}

int DiasLocacao(const QDateTime& Inicio, const QDateTime& Termino) {
  if (!Inicio.isValid() || !Termino.isValid()) return -1;
  // Counts full spans of 24 hours, not calendar dates, and the division drops the rest: 36 hours
  // give 1 day, and from 18:00 to 09:00 the next morning gives 0.
  return static_cast<int>(Inicio.secsTo(Termino) / 86400);
}

int AlturaMemoA5(int Contador, int LinhasObservacao) {
  // Beyond 6 the observation lines get more room and the payment lines less. With 2 observation
  // lines, a counter of 6 gives 24 + 180 = 204 and one of 7 gives 48 + 168 = 216.
  return Contador > 6 ? 24 * LinhasObservacao + 24 * Contador : 12 * LinhasObservacao + 30 * Contador;
}

// Compares the type's text whole, with accents and case. A type that is not listed, even an
// unknown one, falls on the supplier's side, so a new customer type has to be added here.
bool LadoClienteNota(const QString& TextoTipo) {
  static const QStringList lado{
      QStringLiteral("Venda"),          QStringLiteral("Cancelada"),         QStringLiteral("Venda Consignada"),
      QStringLiteral("Locação"),        QStringLiteral("Devolução do Cliente"),
      QStringLiteral("Devolução Venda Consignada"), QStringLiteral("Orçamento"), QStringLiteral("Pré-Pedido"),
      QStringLiteral("Nova Versão"),    QStringLiteral("Saída Interna"),     QStringLiteral("Transferência Saída"),
      QStringLiteral("Perdas"),         QStringLiteral("Ordem de Serviço"),  QStringLiteral("Adesão"),
      QStringLiteral("Pedido Cliente"), QStringLiteral("Desenvolvimento")};
  return lado.contains(TextoTipo);
}

QString TituloNotaA5(const QString& TextoTipo, bool Letter, const ConfiguracaoMovimento& C) {
  const QString& t = TextoTipo;
  // The types tested first take their title from the shop's settings; one left empty there comes
  // back empty and so keeps the form's caption.
  if (t == u"Venda") return C.TituloVenda;
  if (t == u"Ordem de Serviço" || t == u"Adesão") return C.TituloOrdemServico;
  if (t == u"Compra") return C.TiTuloCompra;
  if (t == u"Orçamento") return C.TituloOrcamento;
  if (t == u"Entrada Interna") return C.TituloEntInterna;
  // The one type whose title depends on the note: the Letter one takes the title of internal
  // entries, the other prints the type's own text.
  if (t == u"Transferência Entrada") return Letter ? C.TituloEntInterna : t;
  if (t == u"Saída Interna") return C.TituloSaiInterna;
  if (t == u"Pedido Cliente" || t == u"Desenvolvimento") return C.TituloPedido;
  if (t == u"Devolução do Cliente") return C.TituloDevCliente;
  if (t == u"Devolução para Fornecedor") return C.TituloDevFornecedor;
  static const QHash<QString, QString> fixos{
      {QStringLiteral("Cancelada"), QStringLiteral("Venda Cancelada")},
      {QStringLiteral("Venda Consignada"), QStringLiteral("Venda Consignada")},
      {QStringLiteral("Locação"), QStringLiteral("Locação")},
      {QStringLiteral("Frete / Remessa"), QStringLiteral("Nota de Frete")},
      {QStringLiteral("Transportes"), QStringLiteral("Nota Transporte")},
      {QStringLiteral("Pré-Pedido"), QStringLiteral("Pré-Pedido")},
      {QStringLiteral("Nova Versão"), QStringLiteral("Nova Versão")},
      {QStringLiteral("Transferência Saída"), QStringLiteral("Transferência Saída")},
      {QStringLiteral("Pedido para Fornecedor"), QStringLiteral("Pedido Fornecedor")},
      {QStringLiteral("Devolução Venda Consignada"), QStringLiteral("Consignação Devolvida")},
      {QStringLiteral("Perdas"), QStringLiteral("Perda")}};
  // A type found in neither place gives an empty text, not an error.
  return fixos.value(t);
}

}  // namespace impmov
