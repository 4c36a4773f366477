// The items of the NF-e: the product group of each item row of the movement
// and its taxes (ICMS by CST or CSOSN, ICMS-ST, the destination state's ICMS,
// IPI, import tax, PIS and COFINS), with the sums the totals take.
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/nfe/NfeMontagemRegras.h"
#include "fiscal/nfe/NfeMontagem_Interno.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace nfetela {

namespace {

// Puts an amount at the cent before it enters the item. The running sums in m then add the figure
// the item already carries, so the totals cannot drift from the items by fractions of a cent.
double r2Item(double v) { return ArredondaDuasCasas(v); }
// A rate's share of a base at the cent by the shop's approximation method, as
// the movement's ICMS routine stores it and the note's total takes it: rounded
// (Arredonda), the exact amount once, half a cent up (18 % of 2,75 is 0,50,
// where the double product 0,4949... gave 0,49); else cut at the cent (0,49).
double parteItem(double Base, double Aliquota, bool Arredonda) {
  return Arredonda ? double(DinheiroVezes(Currency(Base), Aliquota / 100)) : TruncaCasas(Aliquota * Base / 100, 2);
}

// A blank country counts as domestic, so a partner without one takes no import path. The
// comparison ignores case and outer blanks: " brasil " gives false, "Chile" gives true.
bool estrangeiroItem(const QString& pais) {
  return !pais.trimmed().isEmpty() && pais.trimmed().toUpper() != u"BRASIL";
}

// Reads the first ten characters, so a time after the date does not matter. Day-first is tried
// before year-first, and text in neither form returns an invalid QDate.
QDate dataItem(const QString& t) {
  QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  return d;
}

// The item row's columns by name: texts, and the number columns' numbers.
struct LinhaItem {
  // Borrowed, as is nomes: a LinhaItem lives inside one pass of the item loop and must not outlast
  // the row list or the name list.
  const nfce::LinhaSelect& v;
  const QStringList* nomes;
  // The position comes from the name list, so a column read here must also stand in colunasItem,
  // spelled the same way in lower case. A name missing there gives index -1 instead of a column.
  QString t(const char* n) const { return v.Texto(nomes->indexOf(QString::fromLatin1(n))); }
  double d(const char* n) const { return v.Numero(nomes->indexOf(QString::fromLatin1(n))); }
};

// This one text is both the select list and, split at its commas, the map from column name to
// position. The order is free, but a blank after a comma would become part of the name and the
// lookup would miss it. An expression with a comma inside would shift the positions after it.
const char* const colunasItem =
    "vlacrescimo,pdevol,vipidevol,numero,codigo,codigofornecedor,descricao,qtde,unidade,precovenda,valorfrete,tipo,"
    "despesaaduaneira,valorimportacao,total,natureza,icms,ipi,sittrib,desconto,acrescimo,vldesconto,detalhada,"
    "reducaobase,reducaoicmssubstituicao,icmssubstituicao,mva,vlipi,ipicst,empresa,recno,piscst,tipodecalculopis,"
    "pisvbc,pisppis,pisvpis,pisvaliqprod,tipodecalculopisst,pisstvbc,pisstppis,pisstvaliqprod,pisstvpis,"
    "tipodecalculocofins,cofcst,xped,nitemped,vbcufdest,pfcpufdest,picmsufdest,picmsinter,picmsinterpart,vfcpufdest,"
    "vicmsufdest,vicmsufremet,modbcst,cofvbc,cofpcofins,cofvcofins,cofvaliqprod,tipodecalculocofinsst,cofstvbc,"
    "cofstpcofins,cofstvcofins,cofstvaliqprod,lote,valoracrescimo,valorbcicms,valoricms,valorbcicmsst,valoricmsst,useraltbasereg";

}  // namespace

// Walks the rows once and fills one item per row: product group, code checks, ICMS by regime, IPI,
// PIS and COFINS, then the steps that replace or clear ICMS values. The later steps overwrite the
// earlier ones, so their order matters. On false the user has refused or a check has failed, the
// note keeps the items added so far and the sums in m are partial.
bool FluxoNFe::itens(Montagem& m) {
  const DocumentoNFe& d = Doc;
  TNFe& n = m.Nota->NFe;
  // Shared by the code converters of the whole loop. Each conversion overwrites it, so it must be
  // read, or copied, before the next one runs.
  bool ok = false;
  const ParametrosSql chaves = {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}};
  // Without an order from the screen the lines go by product code. recno breaks ties in the
  // select, so lines of the same product keep the same item numbers from one build to the next.
  const QString ordem = d.EdtOrdem.trimmed().isEmpty() ? QStringLiteral("codigo") : d.EdtOrdem.trimmed();
  const QStringList nomes = QString::fromLatin1(colunasItem).split(u',');
  // Rows left out here take no part in the numbering, the freight shares or the sum of the totals,
  // since all three work from this list. A row whose tipo is null also drops out, because a
  // comparison with null is not true in SQL.
  const QList<nfce::LinhaSelect> linhas = nfce::LinhasSelect(
      rede_,
      QString(QStringLiteral("select %1 from %2 where numero=:numero and empresa=:empresa and tipo<>'R'") +
              nfce::ForaDaTroca() + QStringLiteral(" order by %3,recno"))
          .arg(QString::fromLatin1(colunasItem), m.TabelaItens, ordem),
      chaves);
  const bool saida = n.ide.tpNF == tnfSaida;
  const QString tpNF = saida ? QStringLiteral("1") : QStringLiteral("0");
  // Together with estrangeiro this picks the ICMS calculation of a CST item: not compra takes the
  // ordinary one, compra with a foreign partner the import one whose base holds the tax, compra
  // with a domestic partner the third.
  const bool compra = MovimentoDeImportacao(Numero);
  const bool estrangeiro = estrangeiroItem(d.EdtClientePais);
  const bool interestadualFinal = d.EdtClienteUf.toUpper() != d.edtEmitUF.toUpper() && d.CkConsumidorFinal;
  // opcao asks for the setting of the issuing company, global asks with an empty company. Moving
  // an option from one to the other changes whose setting is read.
  auto opcao = [&](const char* nome) { return ConfigRedeAtiva(QString::fromLatin1(nome), Empresa, rede_); };
  auto global = [&](const char* nome) { return ConfigRedeAtiva(QString::fromLatin1(nome), QString(), rede_); };
  const bool comIpi = opcao("NfeBaseCalculocomIpi");
  const bool comFrete = opcao("nfebasecalculocomfrete");
  const bool comAcrescimo = opcao("nfebasecalculocomacrescimo");
  const bool retido = opcao("CalcularIcmsRetido");
  const bool destacarNormal = opcao("nfedestacaricmsnormal");
  const bool alternativa = opcao("nfecalcimportacaoalternativo");
  const bool cfopObrigatorio = global("cfopobrigatorionositens");
  const bool seriais = global("nfeexibirseriaisitens");
  const bool codFornecedor = global("nfeenviarcodfornecedor");
  // The ICMS by the shop's own formula is a box of the issuing company.
  const bool formula = opcao("usarformulapersonalizadaicm");
  const bool semTribVenda = global("nfenaotottribvenda");
  const bool semTribDevolucao = global("nfenaotottribdevolucaofornec");
  // The row is read by position: 0 and 1 are the default PIS and COFINS codes, which
  // Contribuicao::padrao indexes, 2 the activities and 3 the approximation method. A column added
  // in front would shift them.
  const QStringList geral = sql::Linha(
      rede_, QStringLiteral("select cstpis,cstcofins,atividadenfeipibaseicms,metodoaproximacao from configgeral limit 1"));
  // The activity is searched as a piece of the stored text. The blank test comes first because an
  // empty text is found in any text and would switch the IPI rule on.
  const bool atividadeIpi = !d.Atividade.trimmed().isEmpty() && geral.value(2).contains(d.Atividade.trimmed());
  // "A" rounds, anything else cuts at the cent. The choice reaches both the item's value and its
  // ICMS shares, so one note does not mix the two methods.
  const bool arredonda = geral.value(3).trimmed().toUpper() == u"A";
  // The company option counts when the partner's CPF field is filled; the activity is enough by
  // itself.
  const bool baseComIpi = (comIpi && !d.EdtClienteCpf.trimmed().isEmpty()) || atividadeIpi;
  // The order of these four columns must match the colunas array in aplicaFormula, which reads
  // them by index.
  const QStringList formulas =
      formula ? sql::Linha(rede_, QStringLiteral("select baseicms,valoricms,baseicmsst,valoricmsst from impostoformula "
                                                 "where recno='1'"))
              : QStringList();
  // The header freight and a typed freight shared evenly.
  m.FreteCabecalho = nfce::NumeroSelect(
      rede_, QStringLiteral("select frete from venda where empresa=:empresa and numero=:numero"), chaves);
  const double freteDigitado = nfcetela::ValorDaTela(d.EdtFreteValor).Valor;
  // A typed freight is split when the items do not bring their own. By the rule of RateioIgual,
  // 10,00 over three lines gives 3,33, 3,33 and 3,34, so no cent is lost. The list has one share
  // for each row, which is why the loop can index it by i.
  const QList<double> fretes =
      !d.FreteDosItens && freteDigitado > 0 ? RateioIgual(freteDigitado, linhas.size()) : QList<double>();
  // The lines' totals, the lines the note carries only.
  double somaTotais = 0;
  // Keeps the recno of the lines in item order, cleared first so that another build does not
  // append to the last one. The sum of the totals is finished in this separate pass because the
  // alternative import rule divides by it from the first item on.
  Envio.Linhas.clear();
  for (const nfce::LinhaSelect& v : linhas) {
    somaTotais += v.Numero(nomes.indexOf(QStringLiteral("total")));
    Envio.Linhas << v.Texto(nomes.indexOf(QStringLiteral("recno")));
  }
  const ConfiguracaoCaixa& cfg = sessao_.Config;
  // Runs over the whole note, not per item: the third imported line gets addition number 3.
  int adicao = 0;
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaItem it{linhas[i], &nomes};
    TDetCollectionItem* det = n.det.Add();
    TProd& p = det->prod;
    TICMS& icms = det->imposto.ICMS;
    const QString codigo = it.t("codigo");
    // The discount may stand in the header or on the lines, not in both, as it would then be taken
    // twice: a header discount of 5,00 with a line discount of 2,00 stops the build. Either one
    // alone passes.
    if (m.Desconto > 0 && it.d("vldesconto") > 0) {
      CampoPedido = QStringLiteral("DbgNFE");
      Mensagem(Msg(QStringLiteral(", quando houver desconto ele deve ser informado no item ou no total da nota nao pode "
                                  "ser lançado nas 2 situações. Operação abortada!")),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      return false;
    }
    double parteImportacao = 0;
    const QString natureza = it.t("natureza").trimmed();
    // The line's own CFOP wins and the movement's fills the gap. Only digits are kept, so "5.102"
    // reads as 5102, and text that gives no number becomes 0.
    int cfop = SoNumeros(natureza.isEmpty() ? d.EdtCfop : natureza, 6).toInt();
    if (!it.t("xped").trimmed().isEmpty()) {
      p.xPed = it.t("xped").trimmed();
      p.nItemPed = it.t("nitemped").trimmed();
    }
    // A line without CFOP has three outcomes. The global option refuses it; otherwise the user is
    // asked once for the whole note and any answer but SIM stops the build; model 65 takes the
    // movement's CFOP without a question.
    if (natureza.isEmpty()) {
      const QString recusa = Msg(QStringLiteral(", informe CFOP do item \"") + it.t("descricao") + u'"');
      if (cfopObrigatorio) {
        CampoPedido = QStringLiteral("DbgNFE");
        Mensagem(recusa + QStringLiteral(" ou configure a opção \"Obrigatório preenchimento do CFOP dos itens nas "
                                         "movimentações pertinentes\". Operação abortada!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
      if (!m.PerguntouCfop && m.Modelo != u"65") {
        // Kept in m, so the answer given for the first such line holds for the later ones.
        m.PerguntouCfop = true;
        if (Mensagem(Msg(QStringLiteral(", foi encontrado um item sem CFOP preenchido! Deseja usar o CFOP do movimento "
                                        "para todos os itens que não estão com CFOP preenchido ?")),
                     QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") {
          CampoPedido = QStringLiteral("DbgNFE");
          Mensagem(recusa + QStringLiteral(". Operação abortada!"), QStringLiteral("Atenção"), QStringLiteral("OK"));
          return false;
        }
        // A preview leaves no log entry, since no note comes out of it under the borrowed CFOP.
        if (!m.Previa)
          GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"),
                   QStringLiteral("Gerando nota usando CFOP do moviento nos itens pelo usuário ") + Apelido() +
                       QStringLiteral(" para ") + it.t("numero") + QStringLiteral(" Número da nota fiscal ") +
                       d.EdtNumeroNF);
      }
    }
    p.CFOP = QString::number(cfop);
    bool combustivel = false;
    // The ANP data goes along with fuel CFOPs. A product without an ANP record still returns a row
    // through the left join, with an empty description, and is then not treated as fuel when its
    // CST is chosen.
    if (CfopCombustivel(cfop)) {
      const QStringList anp = sql::Linha(
          rede_,
          QStringLiteral("select codigoanp,pisanp.descricao from estoque left join pisanp on "
                         "pisanp.codigo=estoque.codigoanp where estoque.empresa=:empresa and estoque.codigo=:codigo"),
          {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("codigo"), codigo}});
      p.comb.cProdANP = anp.value(0).toInt();
      // Cut at 95 characters, the size the NF-e layout allows for this description.
      p.comb.descANP = anp.value(1).left(95);
      p.comb.UFCons = n.ide.idDest == doInterna ? d.edtEmitUF : d.EdtClienteUf;
      combustivel = !p.comb.descANP.isEmpty();
    }
    p.cProd = codigo;
    const QString barras = it.t("codigofornecedor").trimmed();
    // A barcode registered as a purchased serial of this product identifies one unit, not the
    // product, so it must not go out as a GTIN. An empty company in the query matches the serials
    // of every company.
    const bool serialComprado =
        !barras.isEmpty() &&
        !sql::Valor(rede_,
                    QStringLiteral("select codigobarra from seriecp where codigobarra=:b and codigo=:c and "
                                   "(:e='' or empresa=:e) limit 1"),
                    {{QStringLiteral("b"), barras}, {QStringLiteral("c"), codigo}, {QStringLiteral("e"), Empresa}})
             .isEmpty();
    p.cEAN = p.cEANTrib = GtinDoItem(barras, serialComprado, codFornecedor);
    // Texts.
    const QString descricao = it.t("descricao"), detalhada = it.t("detalhada").isEmpty() ? descricao : it.t("detalhada");
    // The normal form of the texts needs both a note of normal purpose and the short description
    // unticked; TextosDoItemNFe receives the result.
    const bool normal = d.Finalidade == FinalidadeNFe::Normal && !d.CkDescResumida;
    QStringList lista;
    if (seriais) {
      // An outgoing note lists the serials sold, an incoming one those bought. They are read by
      // the line's movement number and product.
      const QString tabSerie = saida ? QStringLiteral("serievn") : QStringLiteral("seriecp");
      for (const QStringList& s : sql::Linhas(rede_,
                                              QStringLiteral("select codigobarra from %1 where codigo=:c and numero=:n "
                                                             "and empresa=:e")
                                                  .arg(tabSerie),
                                              {{QStringLiteral("c"), codigo},
                                               {QStringLiteral("n"), it.t("numero")},
                                               {QStringLiteral("e"), Empresa}}))
        lista << s.value(0);
    }
    const TextosItemNFe textos = TextosDoItemNFe(descricao, detalhada, lista, normal, seriais, m.Modelo);
    p.xProd = textos.xProd;
    if (!textos.infAdProd.isEmpty()) det->infAdProd = textos.infAdProd;
    // The lot is printed when its expiry is on record; without one the description stays as it
    // was. The lot number is cut or padded to ten characters, so "AB12" gets six blanks in front
    // and stands under its heading.
    if (!it.t("lote").trimmed().isEmpty()) {
      const QString validade = sql::Valor(
          rede_,
          QStringLiteral("select date_format(validade,'%d/%m/%Y') from validade where lote=:l and codigo=:c and "
                         "(:e='' or empresa=:e) limit 1"),
          {{QStringLiteral("l"), it.t("lote").trimmed()}, {QStringLiteral("c"), codigo}, {QStringLiteral("e"), Empresa}});
      if (!validade.isEmpty())
        p.xProd = p.xProd + (p.xProd.isEmpty() ? QString() : QStringLiteral("\r")) + QStringLiteral("Lote        |  DtVal\r") +
                  it.t("lote").trimmed().left(10).rightJustified(10, u' ') + QStringLiteral(" | ") + validade;
    }
    // Replaces an order number taken from the line, while the line's nItemPed stays. It must
    // therefore come after the block that reads xped.
    if (d.CknumPedido) p.xPed = m.Placa;
    // The line's discount (a consigned line holds it for each unit).
    const double descontoLinha = DescontoDaLinhaNFe(it.t("tipo"), it.d("vldesconto"), it.d("qtde"));
    // The figure is rounded before it is summed, so the note's discount equals the sum of the
    // items' vDesc. A consigned line of 3 units with 1,50 on each carries 4,50.
    if (descontoLinha > 0) {
      p.vDesc = r2Item(descontoLinha);
      m.Descontos += double(p.vDesc);
    }
    p.qCom = p.qTrib = it.d("qtde");
    p.uCom = p.uTrib = it.t("unidade");
    p.vUnCom = p.vUnTrib = it.d("precovenda");
    // Takes the discount of the whole line, not the stored per-unit figure, or the stored total
    // could not be matched. With 3 units at 3,335 the product is 10,005; a stored total of 9,00
    // plus a discount of 1,00 gives 10,00, which is within a cent, so the item carries 10,00 and
    // not 10,01.
    p.vProd = ValorProdutoItem(it.d("qtde"), it.d("precovenda"), arredonda, it.d("total"), descontoLinha,
                               it.d("vlacrescimo"));
    m.Produtos += double(p.vProd);
    // The item's surcharge and freight at the cent, as its discount: the note's
    // totals add what each item carries.
    if (r2Item(it.d("vlacrescimo")) > 0) {
      p.vOutro = r2Item(it.d("vlacrescimo"));
      m.Acrescimos += double(p.vOutro);
    }
    p.indTot = itSomaTotalNFe;
    p.nItem = i + 1;
    // The line's stored freight and the shared typed freight exclude each other, because fretes
    // stays empty when the items bring their own.
    if (d.FreteDosItens) p.vFrete = r2Item(it.d("valorfrete"));
    else if (!fretes.isEmpty()) p.vFrete = fretes[i];
    // Product register, tax burden, NCM.
    const QStringList prod = sql::Linha(
        rede_,
        QStringLiteral("select recno,ncm,CodigoFabricanteImportacao,CEST,cBenef,tipoproduto from estoque where "
                       "codigo=:c and empresa=:e"),
        {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), Empresa}});
    // The fiscal data of the register, the tax-burden lookup and the NCM length check all hang on
    // this row; an item whose product is not found skips them together.
    if (!prod.isEmpty()) {
      if (!prod.value(4).trimmed().isEmpty()) p.cBenef = prod.value(4).trimmed();
      p.NCM = SoNumeros(prod.value(1));
      if (!prod.value(3).trimmed().isEmpty()) p.CEST = SoNumeros(prod.value(3));
      // A service is searched in the tax-burden table as type 1 (NBS) instead of 0 (NCM), and it
      // is excused from the NCM length check.
      const bool servico = prod.value(5) == u"Serviço" || prod.value(5) == u"Locação";
      if (m.IbptCarregada) {
        // A blank NCM is not searched. It ends in the same question as a code that is not in the
        // table, and the user decides whether to continue.
        const nfce::RegistroIBPTax* r =
            p.NCM.trimmed().isEmpty() ? nullptr : m.Ibpt.Procura(p.NCM.trimmed(), servico ? 1 : 0);
        if (r) {
          double carga = 0;
          const double total = it.d("total");
          // One call adds a share to both the item's burden and the note's sum passed by
          // reference, so the two cannot differ. A rate of 4,20 on a line total of 150,00 adds
          // 6,30 to each; a rate of zero or less adds nothing.
          auto parte = [&](double taxa, double& soma) {
            if (taxa <= 0) return;
            const double v = ArredondaParDuasCasas(taxa * total / 100);
            carga += v;
            soma += v;
          };
          parte(r->Estadual, m.Estadual);
          parte(r->Nacional, m.Nacional);
          parte(r->Importado, m.Importado);
          // The item shows its burden in sales (VN) and supplier returns (DF) unless the matching
          // option turns it off. The note's three sums have grown either way.
          if (m.Estadual + m.Nacional + m.Importado > 0 &&
              ((m.Prefixo == u"VN" && !semTribVenda) || (m.Prefixo == u"DF" && !semTribDevolucao)))
            det->imposto.vTotTrib = carga;
        } else if (Mensagem(QStringLiteral("Não foi encontrado o código ") +
                                (servico ? QStringLiteral("NBS") : QStringLiteral("NCM")) +
                                QStringLiteral(" válido para o item \"") + descricao +
                                QStringLiteral("\" no cadastro de estoque. Deseja continuar?"),
                            QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") {
          return false;
        }
      }
      // The length is measured on the digits alone: "00" and an eight-digit code pass, an empty
      // one is refused unless the item is a service.
      if (p.NCM.size() != 2 && p.NCM.size() != 8 && !servico) {
        CampoPedido = QStringLiteral("DbgNFE");
        Mensagem(Msg(QStringLiteral(", Verifique o item de código interno [") + codigo +
                     QStringLiteral("] ele está com o tamanho do código NCM diferente do permitido(2 ou 8) ou em "
                                    "branco, Vá no cadastro de estoque localize o produto e na aba fiscal preencha ou "
                                    "corrija o NCM! em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 "
                                    "serviço ou ítem que não tenha produto (Ex. transferência de crédito, crédito do "
                                    "ativo imobilizado, etc.), informar o código 00 (zeros) (v2.0). Operação "
                                    "abortada!")),
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
    }
    // Import declaration.
    if ((m.Prefixo == u"CP" || m.Prefixo == u"CC" || m.Prefixo == u"EI") && estrangeiro) {
      TDICollectionItem* di = p.DI.Add();
      di->nDI = d.EdtDeclaNumerodi;
      di->dDI = QDateToDate(dataItem(d.EdtDeclaDatadi));
      di->xLocDesemb = d.EdtDeclaLocal;
      di->UFDesemb = d.EdtDeclaUF;
      di->dDesemb = QDateToDate(dataItem(d.EdtDeclaDataDesem));
      di->cExportador = d.EdtDeclaCodExportador;
      di->tpViaTransp = tvtMaritima;
      di->tpIntermedio = timContaPropria;
      TAdiCollectionItem* a = di->adi.Add();
      a->nAdicao = a->nSeqAdic = ++adicao;
      a->cFabricante = prod.value(2).trimmed().isEmpty() ? d.EdtCodigoFabricante : prod.value(2).trimmed();
      a->vDescDI = it.d("vldesconto");
      a->nDraw = d.EdtDrawback;
    }
    if (d.CkVendaVeiculos) p.veicProd = TveicProd();
    // The first character is the origin and the rest the tax code. The length later picks the
    // regime: "0102" has four characters and is read as CSOSN 102, "060" has three and is read as
    // CST 60.
    const QString sittrib = CodigoTributarioItem(it.t("sittrib"), Estado.Crt == u"1");
    if (sittrib.isEmpty()) {
      CampoPedido = QStringLiteral("DbgNFE");
      Mensagem(Msg(QStringLiteral(", Verifique o item de código interno [") + codigo +
                   QStringLiteral("] ele está sem o código tributário! Operação abortada!")),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      return false;
    }
    // Values go in when they are above zero, so a field without a figure stays unset in the group.
    if (interestadualFinal) {
      TICMSUFDest& u = det->imposto.ICMSUFDest;
      if (it.d("vbcufdest") > 0) u.vBCUFDest = it.d("vbcufdest");
      if (it.d("pfcpufdest") > 0) u.pFCPUFDest = it.d("pfcpufdest");
      if (it.d("picmsufdest") > 0) u.pICMSUFDest = it.d("picmsufdest");
      if (it.d("picmsinter") > 0) u.pICMSInter = it.d("picmsinter");
      if (it.d("picmsinterpart") > 0) u.pICMSInterPart = it.d("picmsinterpart");
      // The shares at the cent, as the item's group states them and the note's totals add them.
      if (it.d("vfcpufdest") > 0) u.vFCPUFDest = r2Item(it.d("vfcpufdest"));
      if (it.d("vicmsufdest") > 0) u.vICMSUFDest = r2Item(it.d("vicmsufdest"));
      if (it.d("vicmsufremet") > 0) u.vICMSUFRemet = r2Item(it.d("vicmsufremet"));
      // The base of the poverty fund share has no column of its own here: it is the line's stored
      // ICMS base, or the line total when that base is zero.
      if (it.d("vfcpufdest") > 0) u.vBCFCPUFDest = it.d("valorbcicms") > 0 ? it.d("valorbcicms") : it.d("total");
    }
    // The rates and reductions are percentages, but mva is a fraction: 0,40 multiplies a base by
    // 1,40 and is sent as 40. Mixing the two scales would inflate the ST base.
    const double pIcms = it.d("icms"), pSt = it.d("icmssubstituicao"), mva = it.d("mva"), total = it.d("total"),
                 frete = it.d("valorfrete"), vlipi = it.d("vlipi"), red = it.d("reducaobase"),
                 redSt = it.d("reducaoicmssubstituicao"), importacao = it.d("valorimportacao");
    // The check gets a copy by pointer, so whatever it does to the code, the branches that follow
    // keep using sittrib as it was read. Prefix FR skips the check.
    QString cstValidado = sittrib;
    if (m.Prefixo != u"FR" && !ValidarCodigoTributario(pIcms, pSt, mva, &cstValidado, codigo,
                                                       natureza.isEmpty() ? d.EdtCfop : natureza, tpNF))
      return false;
    // This flag decides three things: the import tax group filled here, who adds the import tax to
    // the note's sum, and whether the alternative rule may apply.
    const bool importavel = (it.t("tipo") == u"2" || it.t("tipo") == u"F" || it.t("tipo") == u"8") && estrangeiro;
    if (importavel) {
      // The line total holds the import tax, which is taken out of its own base: freight 50,00,
      // total 1.120,00 and import tax 120,00 give 1.050,00.
      det->imposto.II.vBC = frete + (total - importacao);
      det->imposto.II.vDespAdu = it.d("despesaaduaneira");
      det->imposto.II.vIOF = 0;
      det->imposto.II.vII = r2Item(importacao);
      m.ImpostoImportacao += double(det->imposto.II.vII);
    }
    icms.orig = StrToOrig(ok, sittrib.left(1));
    // Copied at once because the conversion of the ST modality overwrites ok before the origin is
    // judged.
    const bool origemNaTabela = ok;
    // A tax code outside its table refuses the note, naming the item: read as
    // the table's first value it would send a tax code nobody chose.
    const auto recusaCodigo = [&](const QString& Campo, const QString& Codigo) {
      CampoPedido = QStringLiteral("DbgNFE");
      Mensagem(Msg(QStringLiteral(", ") + nfcetela::TextoCodigoForaDaTabela(codigo, Campo, Codigo)),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      return false;
    };
    const QString campoIcms = QStringLiteral("o código tributário (CST/CSOSN)");
    // The modality of the ST base likewise ("0" to "6"), where the item's code
    // sends it (a code with substitution): one outside its table would go out
    // as "0", a price list nobody chose. A code without substitution sends
    // none, whatever its situation states there.
    if (const QString modalidade = it.t("modbcst").trimmed(); !modalidade.isEmpty()) {
      icms.modBCST = StrToModBCST(ok, modalidade);
      if (!ok && CstTemSubstituicao(sittrib))
        return recusaCodigo(QStringLiteral("a modalidade da BC do ICMS ST"), modalidade);
    }
    // Fills the ICMS and ST fields from the configured expressions in place of the built-in
    // calculation. A blank expression leaves its value at 0, and an SQL error is shown with the
    // column's name and stops the build.
    auto aplicaFormula = [&]() -> bool {
      double valores[4] = {0, 0, 0, 0};
      static const char* colunas[] = {"baseicms", "valoricms", "baseicmsst", "valoricmsst"};
      for (int c = 0; c < 4; ++c) {
        const QString expr = formulas.value(c).trimmed();
        if (expr.isEmpty()) continue;
        // The configured expression runs as stored, alone in its select, with the
        // item's recno bound as a number.
        TZQuery f(rede_);
        // With parameter parsing off, a colon inside the expression stays plain text instead of
        // being taken for a parameter. The recno passes through a number conversion, so only
        // digits reach the statement.
        f.SetParamCheck(false);
        f.SQL.SetText(QStringLiteral("select ") + expr + QStringLiteral(" as total from vendadet where recno=") +
                      QString::number(it.t("recno").toLongLong()));
        try {
          f.Open();
        } catch (const std::exception& e) {
          Mensagem(Msg(QStringLiteral(", a fórmula de ICMS da coluna ") + QLatin1String(colunas[c]) +
                       QStringLiteral(" falhou: ") + QString::fromUtf8(e.what())),
                   QStringLiteral("Atenção"), QStringLiteral("OK"));
          return false;
        }
        // At the cent, as printed: the note's totals add the items' values.
        valores[c] = f.IsEmpty() ? 0 : r2Item(f.Fields(0)->AsFloat());
      }
      icms.vBC = valores[0];
      icms.vICMS = valores[1];
      icms.vBCST = valores[2];
      icms.vICMSST = valores[3];
      icms.pICMS = pIcms;
      icms.pICMSST = pSt;
      m.ValorIcms += valores[1];
      return true;
    };
    if (sittrib.size() == 4) {
      // Simples Nacional, by CSOSN.
      if (Estado.Crt != u"1") {
        CampoPedido = QStringLiteral("DbgNFE");
        Mensagem(Msg(QStringLiteral(", o código CRT deve ser 1 para empresa for do regime simples Nacional. Vá na aba "
                                    "configuração / certificado e mude para 1!")),
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
      // Drops the origin digit. The code is checked against its table before the lists are
      // searched, so its three digits can match only a whole entry of a list such as
      // "101,201,203".
      const QString csosn = sittrib.mid(1, 3);
      icms.CSOSN = StrToCSOSNIcms(ok, csosn);
      if (!ok || !origemNaTabela) return recusaCodigo(campoIcms, sittrib);
      if (formula) {
        if (!aplicaFormula()) return false;
        // An item without an ICMS rate shows no base, whatever the formula returned.
        if (pIcms <= 0) icms.vBC = 0;
      } else {
        // These codes pass an ICMS credit on to the buyer. With a rate of 1,36 on a total of
        // 1.000,00 the credit is 13,60, and CreditoSN records that the note has one.
        if (QStringLiteral("101,201,203").contains(csosn) && pIcms > 0 && total > 0) {
          icms.pCredSN = pIcms;
          icms.vCredICMSSN = parteItem(total, pIcms, arredonda);
          m.CreditoSN = true;
        }
        if (QStringLiteral("202,900").contains(csosn)) {
          m.CreditoSN = false;
          if (pIcms > 0) {
            const double base = baseComIpi ? total + frete + m.FreteCabecalho + parteImportacao
                                : comFrete ? total + frete + parteImportacao
                                           : total + parteImportacao;
            // At the cent, as printed: the note's total adds the items' bases.
            icms.vBC = r2Item(base - base * red / 100);
            icms.pRedBC = red;
            icms.pICMS = pIcms;
            icms.modBC = dbiValorOperacao;
            icms.vICMS = parteItem(double(icms.vBC), pIcms, arredonda);
            if (CstSomaIcms(sittrib)) {
              m.BaseIcms += double(icms.vBC);
              m.ValorIcms += double(icms.vICMS);
            }
          }
        }
        // The ST amounts of a CSOSN item come from the movement's own ICMS routine, asked for this
        // one recno. Results of zero are not copied, so they do not write over the fields.
        const TotaisImpostos t = CalculaIcmsMovimento(cfg, m.TabelaItens, d.EdtClienteFantasia, Empresa, Numero, 0, 0,
                                                      it.t("recno"), rede_);
        if (pSt > 0) icms.pICMSST = pSt;
        if (redSt > 0) icms.pRedBCST = redSt;
        if (pIcms > 0) icms.pICMS = pIcms;
        if (mva > 0) icms.pMVAST = mva * 100;
        if (t.TotalBaseIcmsST > 0) icms.vBCST = t.TotalBaseIcmsST;
        if (t.TotalIcmsST > 0) icms.vICMSST = t.TotalIcmsST;
        if (destacarNormal) icms.vBC = icms.pICMS = icms.vICMS = 0;
        // Codes 202 and 900 are left out because their base was added where it was computed;
        // adding it here would count it twice.
        if (pIcms > 0 && CstSomaIcms(sittrib) && !QStringLiteral("202,900").contains(csosn))
          m.BaseIcms += double(icms.vBC);
        if (CstTemSubstituicao(sittrib)) m.ValorST += double(icms.vICMSST);
      }
    } else {
      // Normal regime, by CST.
      if (Estado.Crt != u"3") {
        CampoPedido = QStringLiteral("DbgNFE");
        Mensagem(Msg(QStringLiteral(", o código CRT deve ser 3 para empresa do Regime Normal. Vá na aba "
                                    "configuração/Certificado e mude para 3!")),
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
      const QString cst = sittrib.right(2);
      const TdfeCSTIcms lido = StrToCSTICMS(ok, cst);
      // The length is checked as well as both tables, because a code typed without origin could
      // pass them: "60" would be read as origin 6 with CST 60.
      if (!ok || !origemNaTabela || sittrib.size() != 3) return recusaCodigo(campoIcms, sittrib);
      // Fuel with CST 60 becomes cstRep60, which later also fills the destination state's ST
      // fields.
      icms.CST = combustivel && cst == u"60" ? cstRep60 : lido;
      icms.modBC = dbiMargemValorAgregado;
      if (formula) {
        if (!aplicaFormula()) return false;
      } else if (!compra) {
        // The IPI choice is tested first, so it decides the base when the freight option is on
        // too. With IPI 10,00 and a total of 100,00 the base starts at 110,00, and the reduction
        // then applies to that sum.
        if (pIcms > 0) {
          double base = baseComIpi ? vlipi + total + parteImportacao
                        : comFrete ? frete + total + m.FreteCabecalho + parteImportacao
                                   : total + parteImportacao;
          if (comAcrescimo) base += nfcetela::ValorDaTela(d.EdtAcrescimoTotal).Valor;
          icms.vBC = r2Item(base - base * red / 100);
          if (red > 0) icms.pRedBC = red;
          icms.pICMS = pIcms;
          icms.vICMS = parteItem(double(icms.vBC), pIcms, arredonda);
          if (CstSomaIcms(sittrib)) {
            m.BaseIcms += double(icms.vBC);
            m.ValorIcms += double(icms.vICMS);
          }
        }
        // The order of the steps gives the result: the reduction touches goods and freight, IPI
        // joins unreduced, and the margin covers both. A total of 100,00 with reduction 10 is
        // 90,00; with IPI 5,00 it is 95,00; mva 0,40 makes 133,00; a rate of 18 gives 23,94.
        if (pSt > 0) {
          icms.pMVAST = mva * 100;
          double bst = total + (comFrete ? frete + m.FreteCabecalho : 0);
          if (redSt > 0) {
            bst -= bst * redSt / 100;
            icms.pRedBCST = redSt;
          }
          bst += vlipi;
          if (mva > 0) bst *= 1 + mva;
          icms.vBCST = r2Item(bst);
          icms.pICMSST = pSt;
          icms.vICMSST = parteItem(double(icms.vBCST), pSt, arredonda);
          // With the option on, the item's own ICMS is taken off the ST: 23,94 less 12,00 leaves
          // 11,94. With it off the full 23,94 stays, while the retained value that follows is net
          // in both cases.
          if (retido) icms.vICMSST = r2Item(std::abs(parteItem(double(icms.vBCST), pSt, arredonda) - double(icms.vICMS)));
          icms.vBCSTRet = icms.vBCST;
          icms.vICMSSTRet = r2Item(std::abs(parteItem(double(icms.vBCST), pSt, arredonda) - double(icms.vICMS)));
          if (icms.CST == cstRep60) {
            icms.vBCSTDest = icms.vBCST;
            icms.vICMSSTDest = icms.vICMSSTRet;
          }
          if (CstTemSubstituicao(sittrib)) {
            m.ValorST += double(icms.vICMSST);
            m.BaseST += double(icms.vBCST);
            m.BaseST2 += double(icms.vBCST);
          }
        }
      } else if (estrangeiro) {
        // Import ICMS on a base that holds the tax itself; a rate of 100 gives 0.
        parteImportacao = importacao;
        double base = vlipi + total + parteImportacao + it.d("pisvpis") + it.d("cofvcofins");
        if (comFrete) base += m.FreteCabecalho;
        // Dividing by what is left after the rate puts the tax inside the base. A sum of 1.250,00
        // at 18 gives 1.250,00 / 82 * 100 = 1.524,39; the tax is 274,39, and taking it off leads
        // back to 1.250,00. The guard avoids a division by zero at 100.
        icms.vBC = pIcms >= 100 ? 0 : r2Item(base / (100 - pIcms) * 100);
        icms.vICMS = parteItem(double(icms.vBC), pIcms, arredonda);
        icms.pICMS = pIcms;
        if (mva > 0) {
          icms.pMVAST = mva * 100;
          icms.pICMSST = pSt;
          // The margin is put on the ICMS base that already holds the tax, so this line must
          // follow the calculation of vBC.
          icms.vBCST = r2Item(double(icms.vBC) * (1 + mva));
          icms.vICMSST = parteItem(double(icms.vBCST), pSt, arredonda);
          if (CstTemSubstituicao(sittrib)) {
            m.ValorST += double(icms.vICMSST);
            m.BaseST += double(icms.vBCST);
          }
        }
        if (pIcms > 0 && CstSomaIcms(sittrib)) {
          m.BaseIcms += double(icms.vBC);
          m.ValorIcms += double(icms.vICMS);
        }
      } else {
        if (pIcms > 0) {
          // The freight joins after the reduction and is not reduced: a total of 200,00 with
          // reduction 10 and freight 15,00 gives 195,00.
          icms.vBC = r2Item(total - total * red / 100 + (comFrete ? m.FreteCabecalho + frete : 0));
          if (CstSomaIcms(sittrib)) m.BaseIcms += double(icms.vBC);
        }
        icms.vICMS = parteItem(double(icms.vBC), pIcms, arredonda);
        icms.pICMS = pIcms;
        if (CstSomaIcms(sittrib)) m.ValorIcms += double(icms.vICMS);
        if (pSt > 0) {
          double bst = comFrete ? (frete + total) - redSt / 100 * (frete + total) : total - total * redSt / 100;
          bst += vlipi;
          icms.vBCST = r2Item(bst * (1 + mva));
        }
        icms.pMVAST = mva * 100;
        icms.pRedBCST = redSt;
        icms.pICMSST = pSt;
        if (pSt > 0) {
          icms.vICMSST = parteItem(double(icms.vBCST), pSt, arredonda);
          if (retido) icms.vICMSST = r2Item(std::abs(double(icms.vICMSST) - double(icms.vICMS)));
        }
        if (CstTemSubstituicao(sittrib)) {
          m.ValorST += double(icms.vICMSST);
          m.BaseST += double(icms.vBCST);
        }
      }
      // Clears the item's own ICMS after the ST is done, because the ST steps subtract vICMS and
      // would come out too high if it were zeroed earlier.
      if (destacarNormal) icms.vBC = icms.pICMS = icms.vICMS = 0;
      parteImportacao = 0;
    }
    // IPI.
    if (it.d("ipi") > 0 || m.Prefixo == u"CP") {
      TIPI& ipi = det->imposto.IPI;
      ipi.cEnq = QStringLiteral("999");
      // A code stored without its leading zero is that code ("5" is 05); one
      // outside the table refuses the note, as the other taxes' codes do, instead
      // of going out as the table's first code.
      const QString cstIpi = nfcetela::CstContribuicaoDigitado(
          it.t("ipicst").trimmed().isEmpty() ? QStringLiteral("99") : it.t("ipicst").trimmed());
      ipi.CST = StrToCSTIPI(ok, cstIpi);
      if (!ok) return recusaCodigo(QStringLiteral("o código CST do IPI"), cstIpi);
      // At the cent, as the XML carries it: the note's IPI is the sum of its items'.
      ipi.vIPI = r2Item(vlipi);
      ipi.pIPI = it.d("ipi");
      if (pIcms > 0) ipi.vBC = total;
    }
    if (compra && estrangeiro) {
      if (pIcms > 0) det->imposto.II.vBC = frete + total - importacao;
      det->imposto.II.vII = r2Item(importacao);
      det->imposto.II.vIOF = 0;
      det->imposto.II.vDespAdu = 0;
      // An importavel item had its import tax added where the group was first filled. This block
      // writes the group again, so the test keeps the amount from entering the sum twice.
      if (!importavel) m.ImpostoImportacao += double(det->imposto.II.vII);
    }
    // PIS and COFINS.
    struct Contribuicao {
      // Column names instead of values, so one loop body serves both taxes. The initialisers are
      // matched by position and must follow this order of members.
      const char *cst, *tipo, *vbc, *aliq, *valor, *valiq, *tipoSt, *stvbc, *staliq, *stvalor, *stvaliq;
      // The position of the tax's default code in geral. Its value 0 also tells the loop that it
      // is working on PIS.
      int padrao;
    };
    static const Contribuicao contribuicoes[2] = {
        {"piscst", "tipodecalculopis", "pisvbc", "pisppis", "pisvpis", "pisvaliqprod", "tipodecalculopisst",
         "pisstvbc", "pisstppis", "pisstvpis", "pisstvaliqprod", 0},
        {"cofcst", "tipodecalculocofins", "cofvbc", "cofpcofins", "cofvcofins", "cofvaliqprod",
         "tipodecalculocofinsst", "cofstvbc", "cofstpcofins", "cofstvcofins", "cofstvaliqprod", 1}};
    for (const Contribuicao& c : contribuicoes) {
      const bool pis = c.padrao == 0;
      QString codigoCst = it.t(c.cst).trimmed();
      double vBC = 0, aliq = 0, valor = 0, qBC = 0, vAliq = 0;
      // The stored amounts are taken over, not recomputed. They count when the method and its
      // three figures fit together: base, rate and value for PERCENTUAL, quantity, unit value and
      // value for EM VALOR. Otherwise the item's code goes out with zero amounts.
      if (!codigoCst.isEmpty()) {
        const QString tipo = it.t(c.tipo).toUpper();
        if (tipo == u"PERCENTUAL" && it.d(c.vbc) > 0 && it.d(c.aliq) > 0 && it.d(c.valor) > 0) {
          vBC = it.d(c.vbc);
          aliq = it.d(c.aliq);
          valor = r2Item(it.d(c.valor));
        } else if (tipo == u"EM VALOR" && it.d("qtde") > 0 && it.d(c.valiq) > 0 && it.d(c.valor) > 0) {
          qBC = it.d("qtde");
          vAliq = it.d(c.valiq);
          valor = r2Item(it.d(c.valor));
        }
      } else {
        // An item without a code gets the general default and zero amounts. With no default
        // configured the note cannot be built.
        codigoCst = geral.value(c.padrao).trimmed();
        if (codigoCst.isEmpty()) {
          Mensagem(Msg(QStringLiteral(", defina código CST padrão para PIS e COFINS nas configurações gerais do sistema "
                                      "aba Nota Fiscal Eletrônica.")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"));
          return false;
        }
      }
      // Asks the column again because codigoCst may hold the default by now. The refusal can then
      // say whether the bad code came from the item or from the general settings.
      const bool doItem = !it.t(c.cst).trimmed().isEmpty();
      codigoCst = nfcetela::CstContribuicaoDigitado(codigoCst);
      // This conversion is made for its ok flag, so a bad code is refused before anything is
      // written to the group.
      if (pis) StrToCSTPIS(ok, codigoCst);
      else StrToCSTCOFINS(ok, codigoCst);
      if (!ok)
        return recusaCodigo(
            nfcetela::CampoCstContribuicao(pis ? QStringLiteral("PIS") : QStringLiteral("COFINS"), doItem), codigoCst);
      const QString tipoSt = it.t(c.tipoSt).toUpper().trimmed();
      // The group and its ST part, whose rate and value fields the two taxes name apart.
      auto grupo = [&](auto& x, auto aliqM, auto valorM, auto& st, auto stAliqM, auto stValorM) {
        x.vBC = vBC;
        x.*aliqM = aliq;
        x.*valorM = valor;
        x.qBCProd = qBC;
        x.vAliqProd = vAliq;
        if (tipoSt == u"PERCENTUAL") {
          st.vBC = it.d(c.stvbc);
          st.*stAliqM = it.d(c.staliq);
          st.*stValorM = it.d(c.stvalor);
        } else if (tipoSt == u"EM VALOR") {
          st.qBCProd = it.d("qtde");
          st.vAliqProd = it.d(c.stvaliq);
          st.*stValorM = it.d(c.stvalor);
        }
      };
      TImposto& im = det->imposto;
      if (pis) {
        im.PIS.CST = StrToCSTPIS(ok, codigoCst);
        grupo(im.PIS, &TPIS::pPIS, &TPIS::vPIS, im.PISST, &TPISST::pPIS, &TPISST::vPIS);
        m.Pis += valor;
      } else {
        im.COFINS.CST = StrToCSTCOFINS(ok, codigoCst);
        grupo(im.COFINS, &TCOFINS::pCOFINS, &TCOFINS::vCOFINS, im.COFINSST, &TCOFINSST::pCOFINS, &TCOFINSST::vCOFINS);
        m.Cofins += valor;
      }
    }
    // The alternative import rule; a failed division gives 0. The import amount
    // and the header freight are shared over the lines the note carries: a line
    // removed or given back in an exchange takes no part of them.
    if (importavel && alternativa) {
      const double soma = somaTotais;
      // The share follows the line's weight in the note: a line of 200,00 in a sum of 1.000,00
      // takes 60,00 of a typed import amount of 300,00, and 10,00 of a header freight of 50,00.
      const double parte = soma != 0 ? nfcetela::ValorDaTela(d.EdtValorImportacao).Valor * total / soma : 0;
      const double parteFrete = soma != 0 ? m.FreteCabecalho * total / soma : 0;
      const double base = it.d("despesaaduaneira") + it.d("cofvcofins") + it.d("pisvpis") + vlipi + total + parteFrete + parte;
      icms.vBC = pIcms >= 100 ? 0 : r2Item(base / (100 - pIcms) * 100);
      icms.vICMS = parteItem(double(icms.vBC), pIcms, arredonda);
      icms.pICMS = pIcms;
      m.Aduaneiras += it.d("despesaaduaneira");
      if (mva > 0) {
        double bst = double(icms.vBC) * (1 + mva);
        bst -= bst * redSt / 100;
        if (CstTemSubstituicao(sittrib)) {
          icms.vBCST = r2Item(bst);
          icms.vICMSST = r2Item(parteItem(bst, pIcms, arredonda) - double(icms.vICMS));
        }
      }
    }
    if (it.d("pdevol") > 0) det->pDevol = it.d("pdevol");
    if (it.d("vipidevol") > 0) det->vIPIDevol = r2Item(it.d("vipidevol"));
    // Taxes typed by hand (the item marked so) replace the computed ones; the
    // movement's ICMS routine fills the same columns for every other item.
    if (it.t("useraltbasereg").trimmed().toUpper() == u"S") {
      if (!it.t("valorbcicms").trimmed().isEmpty()) icms.vBC = it.d("valorbcicms");
      if (!it.t("valoricms").trimmed().isEmpty()) icms.vICMS = it.d("valoricms");
      if (!it.t("valorbcicmsst").trimmed().isEmpty()) icms.vBCST = it.d("valorbcicmsst");
      if (!it.t("valoricmsst").trimmed().isEmpty()) icms.vICMSST = it.d("valoricmsst");
    }
    // For CSOSN 202 the movement's routine has the last word, even over values typed by hand. The
    // ST goes to a pair of sums of its own, apart from ValorST and BaseST.
    if (m.SimplesNacional && sittrib.mid(1, 3).contains(QLatin1String("202"))) {
      const TotaisImpostos t =
          CalculaIcmsMovimento(cfg, m.TabelaItens, d.EdtClienteFantasia, Empresa, Numero, 0, 0, it.t("recno"), rede_);
      icms.vBC = t.TotalBaseIcms;
      icms.vICMS = t.TotalIcms;
      icms.vBCST = r2Item(t.TotalBaseIcmsST);
      icms.vICMSST = r2Item(t.TotalIcmsST);
      m.BaseSTSimples += double(icms.vBCST);
      m.ValorSTSimples += double(icms.vICMSST);
    }
    // Gives the retained fields a value when no branch set them, from the ST less the own ICMS. It
    // must run before the clearing that follows, which may set both of those to zero.
    if (icms.vBCSTRet <= 0) {
      icms.vBCSTRet = icms.vBCST;
      icms.vICMSSTRet = r2Item(std::abs(double(icms.vICMSST) - double(icms.vICMS)));
    }
    // What the item's XML group does not hold stays out of the item, so the
    // totals add up what the XML carries: a CSOSN other than 900 and a CST
    // without its own ICMS (30, 40, 41, 50, 60) have no own ICMS, a code
    // without substitution no ST, a code charged earlier by substitution (60,
    // 500) only its retained values.
    if (!IcmsProprioNoXml(n, icms)) icms.vBC = icms.vICMS = 0;
    if (!IcmsSTNoXml(n, icms)) icms.vBCST = icms.vICMSST = 0;
    m.IpiDevolvido += double(det->vIPIDevol);
    // Holds the first rate that is not zero: rates of 0, 18 and 12 leave 18. The item type beside
    // it works the other way round, and the last line wins.
    if (m.PrimeiraAliquota == 0) m.PrimeiraAliquota = pIcms;
    m.TipoUltimoItem = it.t("tipo");
  }
  // Reached also when the select returned no row; the note then has no items and the sums stay at
  // their start values.
  return true;
}

}  // namespace nfetela
