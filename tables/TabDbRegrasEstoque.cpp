// Before-post rules of groups and subgroups, units, the grid dimensions, price
// tables with their product rows, product and procedure kits, raw-material and
// process kits with their detail rows, the production tables, fuel nozzles and
// their gauging, and restaurant tables.
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "tables/TabDbRegras.h"
#include "tables/TabDbRegrasPostagem.h"

namespace {

// grupo and subgrupo: no column is selected.
void grupo(PostagemTabela& P, const QString& Apostrofo, const QString& Branco, const QString& Duplicado) {
  const QString descricao = P.valor(QStringLiteral("Descricao"));
  if (descricao.contains(u'\'')) P.recusa(Apostrofo, QString());
  if (descricao.isEmpty()) P.recusa(Branco, QString());
  // P.Nome is both the table being posted and the table searched, so one function serves both
  // tables, and a group and a subgroup may still share a name.
  if (P.duplicado(P.Nome, QStringLiteral("descricao"), descricao)) P.recusa(Duplicado, QString());
}

// Checks a unit and, when one is given, the related unit with its quantity, then stores both names
// in the form they were compared in. For example, "CX" related to "UN" with relacao 12 passes,
// while a quantity of 12 with no related unit is refused.
void unidade(PostagemTabela& P) {
  const QString descricao = P.valor(QStringLiteral("descricao"));
  // Compared as it is stored: " UN" or "UN'" is the "UN" already there.
  const QString gravada = MaiusculoSemAspas(descricao);
  // Tested on the stored form rather than the typed one, so text that MaiusculoSemAspas reduces to
  // nothing, such as a lone apostrophe, is refused as blank too.
  if (gravada.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco !!!"), QStringLiteral("descricao"));
  if (P.achado(QStringLiteral("unidade"), QStringLiteral("descricao"), gravada, true))
    P.recusa(QStringLiteral(", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!"),
             QStringLiteral("descricao"));
  P.poe(QStringLiteral("descricao"), gravada);
  const QString relacionada = P.valor(QStringLiteral("unidade"));
  const double relacao = P.decimal(QStringLiteral("relacao"));
  if (!relacionada.isEmpty()) {
    // Both sides are converted before comparing, so "un" related to "UN" is caught as the same
    // unit although the typed texts differ.
    if (MaiusculoSemAspas(relacionada) == MaiusculoSemAspas(descricao))
      P.recusa(QStringLiteral(", a unidade relacionada nao pode ser a mesma da unidade padrão !!!"),
               QStringLiteral("unidade"));
    if (!P.achadoReferencia(QStringLiteral("unidade"), QStringLiteral("descricao"), relacionada))
      P.recusa(QStringLiteral(", unidade relacionada não existe, Verifique !!!"), QStringLiteral("unidade"));
    P.poe(QStringLiteral("unidade"), MaiusculoSemAspas(relacionada));
    // A quantity of 1 would make the two units the same measure, and zero or a negative gives
    // nothing to convert by: 0, 1 and -2 are refused, 0.5 and 12 pass.
    if (relacao <= 0 || relacao == 1)
      P.recusa(QStringLiteral(", a quantidade relacionada não pode ser 0 nem 1 nem negativo !!!"),
               QStringLiteral("relacao"));
  } else if (relacao != 0) {
    P.recusa(QStringLiteral(", a quantidade relacionada não pode ter valor sem uma unidade relacionada !!!"),
             QStringLiteral("relacao"));
  }
}

// Serves gradedesc1 and gradedesc2, where the table and its description column bear the same name:
// P.Nome is passed to duplicado as both. A table whose column is named otherwise cannot be sent
// here.
void gradeDesc(PostagemTabela& P) {
  const QString v = P.valor(P.Nome);
  if (v.isEmpty())
    P.recusa(QStringLiteral(", descrição não pode ficar em branco, verifique !!!"), P.Nome, QStringLiteral("ERRO"));
  if (P.duplicado(P.Nome, P.Nome, v))
    P.recusaEm(FocoRecusa::GradeDetalhe, QStringLiteral(", já existe essa descricão cadastrada !!!"), QString(),
               QStringLiteral("ERRO"));
}

// Checks the header row of a price table. The header is told from the product rows under the same
// code by its empty Codigo, and the search for a second table with the code relies on that.
void precoCabecalho(PostagemTabela& P) {
  const QString empresa = P.valor(QStringLiteral("Empresa"));
  if (empresa.isEmpty())
    P.recusa(QStringLiteral(", empresa não pode ficar em branco !!!"), QStringLiteral("Empresa"),
             QStringLiteral("ERRO"));
  if (!P.referenciado(QStringLiteral("empresa"), QStringLiteral("Descricao"), empresa))
    P.recusa(QStringLiteral(" empresa não cadastrada, verifique !!!"), QStringLiteral("Empresa"));
  // The key for the duplicate search below ends with a semicolon and nothing after it: for code 5
  // it is "5;", which asks for tabelacodigo 5 with an empty codigo. Product rows such as "5;1001"
  // therefore do not count as a second table.
  const QString codigo = P.valor(QStringLiteral("TabelaCodigo"));
  if (TiraEspacos(codigo).isEmpty())
    P.recusa(QStringLiteral(" código da tabela não pode ficar em branco !!!"), QStringLiteral("TabelaCodigo"),
             QStringLiteral("ERRO"));
  // Only negative numbers are refused here: "-3" is turned down, "0" passes, and text that
  // InteiroDoTexto cannot read falls back to 0 and passes as well.
  if (InteiroDoTexto(codigo).value_or(0) < 0)
    P.recusa(QStringLiteral(", código da tabela não pode ser < 0 !!!"), QStringLiteral("TabelaCodigo"),
             QStringLiteral("ERRO"));
  // A price table is the rows sharing its code: a second table's row with the
  // code (typed, or the next free number another workstation took meanwhile,
  // read again under lock in the write) would list its products as this one's.
  if (TiraEspacos(P.valor(QStringLiteral("Codigo"))).isEmpty() &&
      P.duplicado(QStringLiteral("estoquepreco"), QStringLiteral("tabelacodigo;codigo"), TiraEspacos(codigo) + u';'))
    P.recusa(QStringLiteral(", já existe uma tabela de preço com o código [") + TiraEspacos(codigo) +
                 QStringLiteral("], verifique !!!"),
             QStringLiteral("TabelaCodigo"), QStringLiteral("ERRO"));
  if (TiraEspacos(P.valor(QStringLiteral("Descricao"))).isEmpty())
    P.recusa(QStringLiteral(" descrição não pode ficar em branco !!!"), QStringLiteral("Descricao"),
             QStringLiteral("ERRO"));
}

void precoProduto(PostagemTabela& P) {
  // The price table is the rows of its code: a product stored into one another
  // workstation deleted since the list was read would bring it back as a table
  // of that product alone, with no name, by which customers are priced again.
  const QString tabela = TiraEspacos(P.valor(QStringLiteral("TabelaCodigo")));
  if (!P.principalGravada(QStringLiteral("estoquepreco"), QStringLiteral("tabelacodigo"), tabela))
    P.recusa(QStringLiteral(", a tabela de preço [") + tabela +
                 QStringLiteral("] não existe mais (foi excluída em outra estação): nada foi gravado !!!"),
             QString());
  const QString codigo = P.valor(QStringLiteral("Codigo"));
  // The product is looked up with the company of the header row, taken through P.principal,
  // because a stock code is told apart by its company. The same code under another company does
  // not satisfy this.
  if (!P.referenciado(QStringLiteral("estoque"), QStringLiteral("codigo;empresa"),
                codigo + u';' + P.principal(QStringLiteral("empresa"))))
    P.recusa(QStringLiteral(", código de produto não encontrado, verifique !!!"), QStringLiteral("Codigo"),
             QStringLiteral("ERRO"));
  if (P.decimal(QStringLiteral("Preco")) <= 0)
    P.recusa(
        QStringLiteral(", valor do código [") + codigo + QStringLiteral("] não pode ser menor ou igual a zero !!!"),
        QStringLiteral("Preco"));
  // A product may stand once in each price table: the key joins table code and product code, so
  // "5;1001" blocks a second 1001 in table 5 but leaves "6;1001" free.
  if (P.duplicado(QStringLiteral("estoquepreco"), QStringLiteral("tabelacodigo;codigo"),
                  P.valor(QStringLiteral("TabelaCodigo")) + u';' + codigo))
    P.recusa(QStringLiteral(", código já [") + codigo + QStringLiteral("] cadastrado, verifique !!!"),
             QStringLiteral("Codigo"), QStringLiteral("ERRO"));
}

// Whether a product of the company holds the code in the column.
bool produtoCom(const PostagemTabela& P, const char* Coluna, const QString& Codigo, const QString& Empresa) {
  return P.achadoReferencia(QStringLiteral("estoque"), QString::fromLatin1(Coluna) + QStringLiteral(";empresa"),
                            Codigo + u';' + Empresa);
}

// So for a code the kit may not share with a product: when free, it is read
// again under lock in the kit's write, so a product another workstation stores
// with it meanwhile refuses the kit.
bool produtoNaoPodeTer(const PostagemTabela& P, const char* Coluna, const QString& Codigo, const QString& Empresa) {
  return P.achadoEmOutraTabela(QStringLiteral("estoque"), QString::fromLatin1(Coluna) + QStringLiteral(";empresa"),
                               Codigo + u';' + Empresa);
}

void kit(PostagemTabela& P) {
  const QString empresa = P.valor(QStringLiteral("empresa"));
  // With the company field hidden, neither the blank nor the visibility test runs; the value is
  // still used in the product searches below.
  if (P.campoVisivel(QStringLiteral("empresa"))) {
    if (empresa.isEmpty())
      P.recusa(QStringLiteral(" empresa não pode ficar em branco, verifique !!!"), QStringLiteral("empresa"));
    if (!P.EmpresasVisiveis.contains(empresa))
      P.recusa(QStringLiteral(" empresa não cadastrado, verifique !!!"), QStringLiteral("empresa"));
  }
  const QString kitcodigo = P.valor(QStringLiteral("kitcodigo"));
  if (kitcodigo.isEmpty())
    P.recusa(QStringLiteral(", código do Kit não pode ficar em branco."), QStringLiteral("kitcodigo"));
  const QString produto = P.valor(QStringLiteral("codigoproduto"));
  // The label text is the switch between product kits and procedure kits, compared character for
  // character. Rewording that label, even its spacing or the F3 mark, would send procedure kits
  // through the product checks.
  if (P.rotulo(QStringLiteral("codigoproduto")) != u"Código do Procedimento [ F3 ]") {
    // For a product kit the two tests on kitcodigo want no match and the one on codigoproduto
    // wants a match, all within the same company.
    if (produtoNaoPodeTer(P, "codigofornecedor", kitcodigo, empresa))
      P.recusa(QStringLiteral(", já existe um produto com esse código de fabrica impossível aceitar."),
               QStringLiteral("kitcodigo"));
    if (produtoNaoPodeTer(P, "codigo", kitcodigo, empresa))
      P.recusa(QStringLiteral(", já existe um produto com esse código interno impossível aceitar."),
               QStringLiteral("kitcodigo"));
    if (!produtoCom(P, "codigo", produto, empresa))
      P.recusa(QStringLiteral(", não existe produto com esse código interno impossível aceitar."),
               QStringLiteral("codigoproduto"));
  } else if (!P.achadoReferencia(QStringLiteral("procede"), QStringLiteral("descricao"), produto)) {
    // A procedure is found by its description alone, with no company in the key, so codigoproduto
    // then holds that description rather than a code.
    P.recusa(QStringLiteral(", não existe procedimento com essa descrição impossível aceitar."),
             QStringLiteral("codigoproduto"));
  }
  const double qtde = P.decimal(QStringLiteral("kitdoubleqtde"));
  if (qtde == 0) P.recusa(QStringLiteral(", quantidade não pode ser zero !!!"), QStringLiteral("kitdoubleqtde"));
  // kitqtde is the whole-number copy of kitdoubleqtde. llround takes halves away from zero, so 2.5
  // is stored as "3" and 2.4 as "2". It is rewritten on each post that gets this far, so a value
  // set directly in kitqtde does not survive.
  P.poe(QStringLiteral("kitqtde"), QString::number(std::llround(qtde)));
}

// The header of a raw-material or process kit: its company and its product.
void kitCabecalho(PostagemTabela& P, const QString& Branco, const QStringList& Tipos, const QString& TipoErrado) {
  const QString empresa = P.valor(QStringLiteral("Empresa"));
  if (empresa.isEmpty())
    P.recusa(QStringLiteral(", empresa não pode ficar em branco, verifique !!!"), QStringLiteral("Empresa"),
             QStringLiteral("ERRO"));
  if (!P.empresaVisivel(empresa))
    P.recusa(QStringLiteral(", empresa não encontrada na relação de empresas visiveis por você, verifique !!!"),
             QStringLiteral("Empresa"), QStringLiteral("ERRO"));
  const QString produto = P.valor(QStringLiteral("CodigoProduto"));
  if (produto.isEmpty()) P.recusa(Branco, QStringLiteral("CodigoProduto"));
  // The two columns asked for land in ResultadoLocaliza in order, counted from 1: recno in [1] and
  // tipoproduto in [2]. Changing this list changes the index that the type test needs.
  if (!P.referenciado(QStringLiteral("estoque"), QStringLiteral("Codigo;Empresa"), produto + u';' + empresa,
                QStringLiteral("recno,tipoproduto")))
    P.recusa(QStringLiteral(", não existe Produto/Serviço no estoque com este código, Verifique !!!"),
             QStringLiteral("CodigoProduto"));
  // ResultadoLocaliza is shared by the lookups, so the type must be read before another one runs.
  // kitprima accepts Produto and Serviço here, kitprocesso Matéria Prima as well; the comparison
  // is on the exact stored text, accents included.
  if (!Tipos.contains(ResultadoLocaliza[2])) P.recusa(TipoErrado, QStringLiteral("CodigoProduto"));
}

// A kit's item names the kit's product by its code and company: one another
// workstation deleted or gave another code since the list was read (the rename
// carrying the kit's stored items to the new code) would leave the item alone
// in a kit of no product. Read again under lock in the item's write.
void produtoDoKit(PostagemTabela& P) {
  // Both values come from the item's own row, so they have to be filled before this is called;
  // kitProcessoItem copies them from the header just ahead of the call.
  const QString produto = P.valor(QStringLiteral("codigoProduto")), empresa = P.valor(QStringLiteral("Empresa"));
  if (!P.referenciado(QStringLiteral("estoque"), QStringLiteral("codigo;empresa"), produto + u';' + empresa))
    P.recusa(QStringLiteral(", o produto [") + produto + QStringLiteral("] do kit não existe mais no estoque da empresa [") +
                 empresa + QStringLiteral("] (foi excluído ou teve o código alterado em outra estação): nada foi gravado !!!"),
             QString(), QStringLiteral("ERRO"));
}

// Two companies are in play for a raw-material item: EmpresaBaixa, under which the component's
// code is looked up, and Empresa, which together with codigoProduto names the kit's product in
// produtoDoKit.
void kitPrimaItem(PostagemTabela& P) {
  const QString baixa = P.valor(QStringLiteral("EmpresaBaixa"));
  if (baixa.isEmpty())
    P.recusa(QStringLiteral(", empresa baixa não pode ficar em branco, verifique !!!"), QStringLiteral("EmpresaBaixa"),
             QStringLiteral("ERRO"));
  if (!P.empresaVisivel(baixa))
    P.recusa(QStringLiteral(", empresa baixa não encontrada na relação de empresas visiveis por você, verifique !!!"),
             QStringLiteral("EmpresaBaixa"), QStringLiteral("ERRO"));
  const QString codigo = P.valor(QStringLiteral("Codigo"));
  if (codigo.isEmpty())
    P.recusa(QStringLiteral(", código não pode ficar em branco, verifique !!!"), QStringLiteral("Codigo"),
             QStringLiteral("ERRO"));
  // The returned flag is not used: the type in ResultadoLocaliza[1] tells the outcome, TipoProduto
  // being the one column asked for. An empty type is taken as a code not found, so a product
  // stored without a type gets the same refusal.
  P.referenciado(QStringLiteral("estoque"), QStringLiteral("codigo;empresa"), codigo + u';' + baixa,
                 QStringLiteral("TipoProduto"));
  const QString tipo = ResultadoLocaliza[1];
  if (tipo.isEmpty())
    P.recusa(QStringLiteral(", código não encontrado, verifique !!!"), QStringLiteral("Codigo"),
             QStringLiteral("ERRO"));
  if (tipo != u"Matéria Prima" && tipo != u"Serviço" && tipo != u"Produto")
    P.recusa(QStringLiteral(", o código escolhido não é de uma Matéria Prima / Serviço / Produto , Verifique !!!"),
             QStringLiteral("Codigo"));
  produtoDoKit(P);
}

void kitProcessoItem(PostagemTabela& P) {
  if (P.decimal(QStringLiteral("qtde")) < 1)
    P.recusa(QStringLiteral(", quantidade não pode ser menor que 1, verifique !!!"), QStringLiteral("qtde"),
             QStringLiteral("ERRO"));
  // The test is on the activity's id, while the focus goes to the atividade column. A name with no
  // id behind it counts as unfilled, since empty text and non-numbers fall back to 0.
  if (InteiroDoTexto(P.valor(QStringLiteral("id_prodativ"))).value_or(0) <= 0)
    P.recusa(QStringLiteral(", a atividade tem que ser preenchida, verifique !!!"), QStringLiteral("atividade"),
             QStringLiteral("ERRO"));
  // Both copies must come before produtoDoKit, which reads Empresa and codigoProduto from this
  // row; with the order reversed it would look for whatever the row held earlier.
  P.poe(QStringLiteral("Empresa"), P.principal(QStringLiteral("Empresa")));
  P.poe(QStringLiteral("codigoProduto"), P.principal(QStringLiteral("codigoProduto")));
  produtoDoKit(P);
}

// Both counts are read as whole numbers with 0 as the fallback, so an empty field, a typed 0 and
// text that is no number get the same refusal.
void prodcomplexidade(PostagemTabela& P) {
  if (InteiroDoTexto(P.valor(QStringLiteral("qtprocesso"))).value_or(0) == 0)
    P.recusa(QStringLiteral(", quantidade de processos não pode ficar em branco, verifique !!!"),
             QStringLiteral("qtprocesso"), QStringLiteral("ERRO"));
  if (InteiroDoTexto(P.valor(QStringLiteral("qtproduzir"))).value_or(0) == 0)
    P.recusa(QStringLiteral(", quantidade de produzir não pode ficar em branco, verifique !!!"),
             QStringLiteral("qtproduzir"), QStringLiteral("ERRO"));
}

void bomba(PostagemTabela& P) {
  const QString erro = QStringLiteral("ERRO");
  const QString nome = P.valor(QStringLiteral("Nome"));
  if (nome.isEmpty()) P.recusa(QStringLiteral(", nome da bico não pode ficar em branco, verifique !!!"), "Nome", erro);
  if (P.decimal(QStringLiteral("preco")) <= 0)
    P.recusa(QStringLiteral(", preço de venda do combustível incorreto, verifique !!!"), "preco", erro);
  const QString tanque = P.valor(QStringLiteral("tanque")), empresa = P.valor(QStringLiteral("empresa"));
  if (tanque.isEmpty())
    P.recusa(QStringLiteral(", nome da tanque não pode ficar em branco, verifique !!!"), "tanque", erro);
  if (!OpcaoDe(P.valor(QStringLiteral("Tipo_medicao")), QStringLiteral("01")))
    P.recusa(QStringLiteral(", tipo de medição só pode ser 0=analógico ou 1=digital, verifique !!!"), "Tipo_medicao",
             erro);
  if (!P.referenciado(QStringLiteral("tanque"), QStringLiteral("nome;empresa"), tanque + u';' + empresa))
    P.recusa(QStringLiteral("Tanque [ ") + tanque + QStringLiteral(" ] Empresa [ ") + empresa +
                 QStringLiteral(" ] não cadastrado na tabela de tanques, verifique."),
             "tanque", erro, true);
  // The company in the key lets two companies each have a nozzle called "Bico 1", while a second
  // one in the same company is refused.
  if (P.duplicado(QStringLiteral("bomba"), QStringLiteral("Nome;empresa"), nome + u';' + empresa))
    P.recusa(QStringLiteral(", já existe um descrição com esse texto verifique !!!"), "nome", erro);
  if (!OpcaoDe(P.valor(QStringLiteral("status")), QStringLiteral("L,A,D")))
    P.recusa(QStringLiteral("o Status só pode ser A=Ativo L=Livre D=Desativado, Verifique !!!"), "status", erro, true);
}

void afere(PostagemTabela& P) {
  const QString bico = P.valor(QStringLiteral("bomba"));
  if (bico.isEmpty())
    P.recusa(QStringLiteral(", nome da bico não pode ficar em branco"), QStringLiteral("bomba"),
             QStringLiteral("ERRO"));
  // The nozzle is found by name alone; unlike in bomba, no company takes part in the key.
  if (!P.referenciado(QStringLiteral("bomba"), QStringLiteral("Nome"), bico))
    P.recusa(QStringLiteral(", bico não existe, verifique !!!"), QStringLiteral("bomba"), QStringLiteral("ERRO"));
}

void mesas(PostagemTabela& P) {
  if (!OpcaoDe(P.valor(QStringLiteral("fumante")), QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", fumante só pode ser ( S=sim ou N=não ) verifique !!!"), QStringLiteral("fumante"));
  if (!OpcaoDe(P.valor(QStringLiteral("PrecoPromocao")), QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", usar preço promoção só pode ser ( S=sim ou N=não ) verifique !!!"),
             QStringLiteral("PrecoPromocao"));
  // A table with no sale number has nothing open on it, so its state is set to L whatever the row
  // said. A row that has a sale number keeps its state.
  if (P.valor(QStringLiteral("NumeroVenda")).isEmpty() && P.valor(QStringLiteral("Situacao")) != u"L")
    P.poe(QStringLiteral("Situacao"), QStringLiteral("L"));
  const qint64 numero = InteiroDoTexto(P.valor(QStringLiteral("mesanumero"))).value_or(0);
  if (numero == 0)
    P.recusa(QStringLiteral(", Número de Mesa tem que ser númerico Verifique !!!"), QStringLiteral("mesanumero"));
  QString mesa = P.valor(QStringLiteral("Mesa"));
  // Mesa is built from mesanumero only when it has no usable number of its own and is not BLC.
  // With mesanumero 7, an empty Mesa becomes "007", while "12" is left for the next step.
  if (InteiroDoTexto(mesa).value_or(0) == 0 && mesa != u"BLC") {
    mesa = CompletaZeros(numero, 3);
    P.poe(QStringLiteral("Mesa"), mesa);
  }
  // Brings the identifier to one spelling so that duplicates meet: "7", "07" and "007" all give
  // "007", and "12" gives "012". BLC is the one key that is not a number.
  const QString chave =
      mesa.toUpper() == u"BLC" ? QStringLiteral("BLC") : CompletaZeros(InteiroDoTexto(mesa).value_or(0), 3);
  const QString empresa = P.valor(QStringLiteral("Empresa"));
  if (P.achado(QStringLiteral("mesas"), QStringLiteral("mesa;empresa"), chave + u';' + empresa, true))
    P.recusa(QStringLiteral(", Número [") + chave + QStringLiteral("] de Mesa já existe, Verifique !!!"),
             QStringLiteral("Mesa"));
  if (empresa.isEmpty())
    P.recusa(QStringLiteral(", Empresa não pode Ficar em Branco, Verifique !!!"), QStringLiteral("Empresa"));
  if (!P.empresaVisivel(empresa))
    P.recusa(QStringLiteral(", Empresa [") + empresa + QStringLiteral("] não Cadastrada, Verifique !!!"),
             QStringLiteral("Empresa"));
  const QString garcom = P.valor(QStringLiteral("GarcomPadrao"));
  if (!garcom.isEmpty() && !P.achadoReferencia(QStringLiteral("vendedor"), QStringLiteral("nome"), garcom))
    P.recusa(
        QStringLiteral(", nome do Garçom [") + garcom + QStringLiteral("] não Cadastrado na Tabela de Vendedor !!!"),
        QStringLiteral("GarcomPadrao"));
  if (!OpcaoDe(P.valor(QStringLiteral("CobrarServicos")), QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", Prencha com (S) ou (N) o campo de cobrar 10% !!!"), QStringLiteral("CobrarServicos"));
  // Stored last, in the padded form the duplicate search used; storing the typed "7" instead would
  // let later searches for "007" miss it.
  P.poe(QStringLiteral("Mesa"), chave);
}

}  // namespace

// Runs the rules for the table named in P.Nome and tells whether it has any here: true once they
// have run, false for a name it does not know. True is no verdict on the row, as a bad row is
// turned down by recusa inside the rules. Names are compared with their case, hence Kit and Afere.
bool RegrasEstoque(PostagemTabela& P) {
  const QString& n = P.Nome;
  // Detail rows are sorted out first because estoquepreco, kitprima and kitprocesso are also names
  // of headers in the chain below. Without this split a product row would be judged by the
  // header's rules, which demand a company and a description.
  if (P.Detalhe) {
    if (n == u"estoquepreco") precoProduto(P);
    else if (n == u"kitprima") kitPrimaItem(P);
    else if (n == u"kitprocesso") kitProcessoItem(P);
    else return false;
    return true;
  }
  // In this chain maquina, prodativ and operador have no checks, only a number: the column's name
  // is put together from the table's, so maquina gets id_maquina. Another table of this kind works
  // only if its column follows the same pattern.
  if (n == u"grupo")
    grupo(P, QStringLiteral(" não é permitido apóstrofo no nome do grupo !!!"),
          QStringLiteral(" não é possível Gravar Registros em branco !!!"),
          QStringLiteral(" já existe um Grupo com esta descrição !!!"));
  else if (n == u"subgrupo")
    grupo(P, QStringLiteral(" não é permitido Apóstrofo no nome do Sub-Grupo !!!"),
          QStringLiteral(" não é possível gravar registros em branco !!!"),
          QStringLiteral(" já existe um SubGrupo com esta descrição !!!"));
  else if (n == u"unidade") unidade(P);
  else if (n == u"gradedesc1" || n == u"gradedesc2") gradeDesc(P);
  else if (n == u"estoquepreco") precoCabecalho(P);
  else if (n == u"Kit") kit(P);
  else if (n == u"kitprima")
    kitCabecalho(P, QStringLiteral(", código doproduto não pode ficar em branco, Verifique !!!"),
                 {QStringLiteral("Produto"), QStringLiteral("Serviço")},
                 QStringLiteral(", o código escolhido só póde ser (Produto) ou (Serviço) Verifique !!!"));
  else if (n == u"kitprocesso")
    kitCabecalho(P, QStringLiteral(",código não pode ficar em branco, Verifique !!!"),
                 {QStringLiteral("Produto"), QStringLiteral("Serviço"), QStringLiteral("Matéria Prima")},
                 QStringLiteral(", o código escolhido só póde ser (Produto) ou (Serviço) ou (Matéria Prima) Verifique "
                                "!!!"));
  else if (n == u"prodcomplexidade") prodcomplexidade(P);
  else if (n == u"maquina" || n == u"prodativ" || n == u"operador") P.proximoNumeroLivre(n, QStringLiteral("id_") + n);
  else if (n == u"bomba") bomba(P);
  else if (n == u"Afere") afere(P);
  else if (n == u"mesas") mesas(P);
  else return false;
  return true;
}
