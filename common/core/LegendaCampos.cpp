/*
 * Builds a field's caption from its column name with two fixed tables, one of whole names and one
 * of single words. The name is lowered and looked up whole; failing that, it is cut at separators
 * and where letters meet digits. Each piece is looked up as a whole name again, and only then
 * split into vocabulary words by a longest-first scan. Both tables are built on first use and only
 * read afterwards, and their keys must be in lower case because the lookups are exact.
 */
#include "common/core/LegendaCampos.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

// Whole column names whose caption is not the words they are made of.
const QHash<QString, QString>& nomesInteirosLegenda() {
  // An entry here wins over the split into words. "codigofornecedor" would otherwise read "Código
  // Fornecedor", and "identidade" would read "Id Entidade", since "id" counts as a word at the
  // start of a name.
  static const QHash<QString, QString> n{
      {QStringLiteral("recno"), QStringLiteral("Registro")},
      {QStringLiteral("codigofornecedor"), QStringLiteral("Código de Barras")},
      {QStringLiteral("codigobarra"), QStringLiteral("Código de Barras")},
      {QStringLiteral("codbarra"), QStringLiteral("Código de Barras")},
      {QStringLiteral("qtde"), QStringLiteral("Qtde")},
      {QStringLiteral("sittrib"), QStringLiteral("Situação Tributária")},
      {QStringLiteral("cst"), QStringLiteral("CST")},
      {QStringLiteral("csosn"), QStringLiteral("CSOSN")},
      {QStringLiteral("ncm"), QStringLiteral("NCM")},
      {QStringLiteral("cest"), QStringLiteral("CEST")},
      {QStringLiteral("cfop"), QStringLiteral("CFOP")},
      {QStringLiteral("cnpj"), QStringLiteral("CNPJ")},
      {QStringLiteral("cpf"), QStringLiteral("CPF")},
      {QStringLiteral("ie"), QStringLiteral("Inscrição Estadual")},
      {QStringLiteral("cep"), QStringLiteral("CEP")},
      {QStringLiteral("obs"), QStringLiteral("Observação")},
      {QStringLiteral("uf"), QStringLiteral("UF")},
      {QStringLiteral("identidade"), QStringLiteral("Identidade")},
  };
  return n;
}

// The words column names are made of, as a caption writes them.
const QHash<QString, QString>& palavrasLegenda() {
  // The table is filled once, by a lambda run on the first call; later calls get a reference to
  // the same table.
  static const QHash<QString, QString> p = [] {
    QHash<QString, QString> h;
    const char* const pares[][2] = {
        {"acrescimo", "Acréscimo"}, {"admissao", "Admissão"}, {"agencia", "Agência"}, {"aliquota", "Alíquota"},
        {"alteracao", "Alteração"}, {"alterado", "Alterado"}, {"aplicacao", "Aplicação"}, {"apelido", "Apelido"},
        {"ativo", "Ativo"}, {"atualizado", "Atualizado"}, {"balanca", "Balança"}, {"bairro", "Bairro"},
        {"banco", "Banco"}, {"barra", "Barra"}, {"base", "Base"}, {"bruto", "Bruto"}, {"cadastro", "Cadastro"},
        {"caixa", "Caixa"}, {"calculo", "Cálculo"}, {"cancelada", "Cancelada"}, {"cancelado", "Cancelado"}, {"categoria", "Categoria"}, {"celular", "Celular"},
        {"centro", "Centro"}, {"cheque", "Cheque"}, {"chave", "Chave"}, {"cidade", "Cidade"}, {"classe", "Classe"},
        {"cliente", "Cliente"}, {"codigo", "Código"}, {"cofins", "Cofins"}, {"comissao", "Comissão"},
        {"complemento", "Complemento"}, {"compra", "Compra"}, {"conta", "Conta"}, {"contato", "Contato"},
        {"cor", "Cor"}, {"credito", "Crédito"}, {"custo", "Custo"}, {"data", "Data"}, {"debito", "Débito"},
        {"demissao", "Demissão"}, {"desconto", "Desconto"}, {"descricao", "Descrição"}, {"despesa", "Despesa"},
        {"destino", "Destino"}, {"dias", "Dias"}, {"documento", "Documento"}, {"dolar", "Dólar"},
        {"ecommerce", "E-commerce"}, {"email", "E-mail"}, {"embalagem", "Embalagem"}, {"emissao", "Emissão"},
        {"empresa", "Empresa"}, {"endereco", "Endereço"}, {"entrada", "Entrada"}, {"estado", "Estado"},
        {"estoque", "Estoque"}, {"extra", "Extra"}, {"fabrica", "Fábrica"}, {"fabricante", "Fabricante"},
        {"fantasia", "Fantasia"}, {"fim", "Fim"}, {"fiscal", "Fiscal"}, {"fone", "Fone"}, {"forma", "Forma"},
        {"fornecedor", "Fornecedor"}, {"foto", "Foto"}, {"fracionado", "Fracionado"}, {"frete", "Frete"},
        {"funcao", "Função"}, {"garantia", "Garantia"}, {"grade", "Grade"}, {"grupo", "Grupo"}, {"historico", "Histórico"},
        {"hora", "Hora"}, {"icms", "ICMS"}, {"id", "Id"}, {"imagem", "Imagem"}, {"imposto", "Imposto"},
        {"inativo", "Inativo"}, {"inclusao", "Inclusão"}, {"inicio", "Início"}, {"interno", "Interno"},
        {"ipi", "IPI"}, {"kit", "Kit"}, {"limite", "Limite"}, {"liquido", "Líquido"}, {"lista", "Lista"},
        {"local", "Local"}, {"localizacao", "Localização"}, {"loja", "Loja"}, {"lote", "Lote"}, {"lucro", "Lucro"},
        {"maquina", "Máquina"}, {"marca", "Marca"}, {"margem", "Margem"}, {"maximo", "Máximo"}, {"medio", "Médio"},
        {"minimo", "Mínimo"}, {"modelo", "Modelo"}, {"moeda", "Moeda"}, {"movimento", "Movimento"},
        {"mva", "MVA"}, {"nascimento", "Nascimento"}, {"natureza", "Natureza"}, {"nome", "Nome"}, {"nota", "Nota"},
        {"numero", "Número"}, {"observacao", "Observação"}, {"operador", "Operador"}, {"orcamento", "Orçamento"}, {"origem", "Origem"},
        {"outras", "Outras"}, {"padrao", "Padrão"}, {"pagamento", "Pagamento"}, {"percentual", "Percentual"},
        {"pesavel", "Pesável"}, {"peso", "Peso"}, {"pis", "PIS"}, {"plano", "Plano"}, {"prateleira", "Prateleira"},
        {"prazo", "Prazo"}, {"preco", "Preço"}, {"principal", "Principal"}, {"produto", "Produto"},
        {"promocao", "Promoção"}, {"qtde", "Qtde"}, {"quantidade", "Quantidade"}, {"razao", "Razão"},
        {"reducao", "Redução"}, {"referencia", "Referência"}, {"revenda", "Revenda"}, {"saida", "Saída"},
        {"salario", "Salário"}, {"saldo", "Saldo"}, {"secundario", "Secundário"}, {"seguro", "Seguro"},
        {"senha", "Senha"}, {"serie", "Série"}, {"servico", "Serviço"}, {"setor", "Setor"}, {"sexo", "Sexo"},
        {"site", "Site"}, {"situacao", "Situação"}, {"social", "Social"}, {"status", "Status"},
        {"subgrupo", "Subgrupo"}, {"tabela", "Tabela"}, {"tamanho", "Tamanho"}, {"telefone", "Telefone"},
        {"tipo", "Tipo"}, {"total", "Total"}, {"tributo", "Tributo"}, {"ultima", "Última"}, {"ultimo", "Último"},
        {"unidade", "Unidade"}, {"usuario", "Usuário"}, {"validade", "Validade"}, {"valor", "Valor"},
        {"vencimento", "Vencimento"}, {"venda", "Venda"}, {"vendedor", "Vendedor"}, {"volume", "Volume"},
    };
    // The keys are plain ASCII, but the captions carry accents and have to be decoded as UTF-8, or
    // "Código" would come out garbled.
    for (const auto& [palavra, legenda] : pares) h.insert(QLatin1String(palavra), QString::fromUtf8(legenda));
    return h;
  }();
  return p;
}

// Length of the longest vocabulary key, which bounds the window the split tries at each position.
// It is computed from the table, so a longer word added there needs no change here.
int maiorPalavraLegenda() {
  static const int n = [] {
    int m = 0;
    for (auto it = palavrasLegenda().cbegin(); it != palavrasLegenda().cend(); ++it)
      m = std::max(m, static_cast<int>(it.key().size()));
    return m;
  }();
  return n;
}

QString capitalLegenda(const QString& parte) {
  return parte.isEmpty() ? parte : parte.left(1).toUpper() + parte.mid(1);
}

// A part of a name split into known words, longest first; the letters between
// two known words stay together as one word of their own.
QStringList palavrasDaParteLegenda(const QString& parte) {
  // The scan goes left to right and never goes back on a match: "precovenda" gives "Preço" at 0,
  // moves to 5 and gives "Venda". Letters at which no known word begins gather in "solta" until
  // the next match or the end.
  QStringList r;
  QString solta;
  qsizetype i = 0;
  while (i < parte.size()) {
    QString achada;
    // Longest first matters where one word begins another: "localizacao" must be found before
    // "local", which would leave "izacao" as a stray word. The window never passes the letters
    // left, and a single remaining letter skips the loop and goes to "solta".
    for (int n = std::min<int>(maiorPalavraLegenda(), static_cast<int>(parte.size() - i)); n >= 2; --n) {
      const QString p = parte.mid(i, n);
      // "id" is a word only where a name begins with it (idcliente): inside a word
      // it is letters of that word (residencial, entidade, atividade).
      if (p == u"id" && i > 0) continue;
      if (palavrasLegenda().contains(p)) {
        achada = p;
        break;
      }
    }
    if (achada.isEmpty()) {
      // No word begins here, so one letter is set aside and the scan retries from the next:
      // "xvalor" becomes "X" and "Valor".
      solta += parte.at(i++);
      continue;
    }
    // The loose letters stood before the match, so they go out first to keep the name's order. The
    // exchange empties "solta" in the same step, otherwise they would appear again before the next
    // word.
    if (!solta.isEmpty()) r << capitalLegenda(std::exchange(solta, QString()));
    r << palavrasLegenda().value(achada);
    // A match has at least two letters, so the position always moves forward and the loop ends.
    i += achada.size();
  }
  // Letters after the last known word are still waiting here and would be lost without this.
  if (!solta.isEmpty()) r << capitalLegenda(solta);
  return r;
}

}  // namespace

QString LegendaLegivelCampo(const QString& Campo) {
  // The tables are keyed in lower case, so "PrecoVenda" and "precovenda" give the same caption;
  // capitals in the name do not mark word borders.
  const QString nome = Campo.trimmed().toLower();
  // A blank name goes back exactly as it was given, spaces included.
  if (nome.isEmpty()) return Campo;
  if (const auto it = nomesInteirosLegenda().constFind(nome); it != nomesInteirosLegenda().cend()) return it.value();
  QStringList palavras;
  QString parte;
  // Ends the piece gathered so far and adds its words. An empty piece adds nothing, so separators
  // in a row leave no gaps in the caption. The whole-name table is asked first: in "cliente_cnpj"
  // the second piece gives "CNPJ", where the word split, not knowing it, would give "Cnpj".
  const auto fecha = [&] {
    if (parte.isEmpty()) return;
    if (const auto it = nomesInteirosLegenda().constFind(parte); it != nomesInteirosLegenda().cend())
      palavras << it.value();
    else palavras << palavrasDaParteLegenda(parte);
    parte.clear();
  };
  for (const QChar c : nome) {
    // Separators only close the piece; they are not kept, and the final join puts one space
    // between words.
    if (c == u'_' || c == u' ' || c == u'.') {
      fecha();
    } else if (c.isDigit()) {
      // A number ends a word and stands as one ("preco2" is "Preço 2").
      if (!parte.isEmpty() && !parte.back().isDigit()) fecha();
      // Digits in a row stay in one piece, so "conta10" is "Conta 10".
      parte += c;
    } else {
      // The border also counts the other way, from digit to letter: "icms2valor" closes "2" at the
      // "v" and reads "ICMS 2 Valor".
      if (!parte.isEmpty() && parte.back().isDigit()) fecha();
      parte += c;
    }
  }
  // Nothing follows the last piece to close it, so it is closed here; a name without separators
  // gets its words only from this call.
  fecha();
  // A name made of separators alone ("__") yields no words and is returned as it came.
  return palavras.isEmpty() ? Campo : palavras.join(u' ');
}
