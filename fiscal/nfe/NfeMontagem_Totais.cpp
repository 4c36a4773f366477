// The note's groups that belong to no item: totals, freight mode and carrier,
// the volume, billing and payments read from the receivables, the
// complementary information with the tax burden, and the technical
// responsible.
#include <QDate>
#include <cmath>
#include <utility>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/nfe/NfeMontagemRegras.h"
#include "fiscal/nfe/NfeMontagem_Interno.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvSysUtils.h"
#include "tables/TabListas.h"
#include "common/core/EntradasDoDocumento.h"

namespace nfetela {

namespace {


// Adds an amount of the header to one value of the items, shared by their values.
void rateiaNosItens(TNFe& n, double valor, Currency TProd::*campo) {
  if (valor < 0.005 || n.det.Count() == 0) return;
  QList<double> valores;
  for (int i = 0; i < n.det.Count(); ++i) valores << double(n.det.Items(i)->prod.vProd);
  const QList<double> partes = RateioPorValor(valor, valores);
  for (int i = 0; i < n.det.Count(); ++i) {
    TProd& p = n.det.Items(i)->prod;
    p.*campo = double(p.*campo) + partes[i];
  }
}

double somaItens(const TNFe& n, Currency TProd::*campo) {
  double s = 0;
  for (int i = 0; i < n.det.Count(); ++i) s += double(n.det.Items(i)->prod.*campo);
  return s;
}

// Whether an item's ICMS group holds an ICMS field in the XML (its own ICMS
// for vBC and vICMS, its substitution for vBCST and vICMSST).
bool grupoLevaIcms(const TNFe& n, int i, Currency TICMS::*campo) {
  const TICMS& c = n.det.Items(i)->imposto.ICMS;
  return campo == &TICMS::vBC || campo == &TICMS::vICMS ? IcmsProprioNoXml(n, c) : IcmsSTNoXml(n, c);
}

// The sum of an ICMS field over the items whose group holds it: what the
// authority adds up from the XML.
double somaIcmsItens(const TNFe& n, Currency TICMS::*campo) {
  double s = 0;
  for (int i = 0; i < n.det.Count(); ++i)
    if (grupoLevaIcms(n, i, campo)) s += double(n.det.Items(i)->imposto.ICMS.*campo);
  return s;
}

// A complementary note's typed value goes whole on its first item whose group
// holds it; the other items complement nothing. False when no item holds it and
// the value is not 0 (it would go nowhere).
bool poeNoPrimeiroItem(TNFe& n, double valor, Currency TICMS::*campo) {
  int primeiro = -1;
  for (int i = 0; i < n.det.Count(); ++i) {
    const bool leva = primeiro < 0 && grupoLevaIcms(n, i, campo);
    if (leva) primeiro = i;
    n.det.Items(i)->imposto.ICMS.*campo = leva ? valor : 0;
  }
  return primeiro >= 0 || std::abs(valor) < 0.005;
}

// A value typed by hand for the whole movement, shared by the items whose group
// holds it as they carried it computed (the last item with a share takes the
// cents); none carrying it, the first such item takes it whole. False when no
// item holds it and the value is not 0.
bool rateiaIcmsNosItens(TNFe& n, double valor, Currency TICMS::*campo) {
  QList<double> pesos;
  double soma = 0;
  for (int i = 0; i < n.det.Count(); ++i) {
    pesos << (grupoLevaIcms(n, i, campo) ? std::abs(double(n.det.Items(i)->imposto.ICMS.*campo)) : 0.0);
    soma += pesos.last();
  }
  if (soma <= 0) return poeNoPrimeiroItem(n, valor, campo);
  int ultimo = 0;
  for (int i = 0; i < pesos.size(); ++i)
    if (pesos[i] > 0) ultimo = i;
  double usado = 0;
  for (int i = 0; i <= ultimo; ++i) {
    if (pesos[i] <= 0) continue;
    const double parte = i == ultimo ? ArredondaDuasCasas(valor - usado) : TruncaCasas(valor * pesos[i] / soma, 2);
    n.det.Items(i)->imposto.ICMS.*campo = parte;
    usado += parte;
  }
  for (int i = ultimo + 1; i < n.det.Count(); ++i)
    if (grupoLevaIcms(n, i, campo)) n.det.Items(i)->imposto.ICMS.*campo = 0;
  return true;
}

}  // namespace

bool FluxoNFe::totais(Montagem& m) {
  const DocumentoNFe& d = Doc;
  TNFe& n = m.Nota->NFe;
  TICMSTot& t = n.total.ICMSTot;
  const ParametrosSql chaves = {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}};
  auto opcao = [&](const char* nome) { return ConfigRedeAtiva(QString::fromLatin1(nome), Empresa, rede_); };
  const bool compra = MovimentoDeImportacao(Numero);
  const bool estrangeiro = !d.EdtClientePais.trimmed().isEmpty() && d.EdtClientePais.trimmed().toUpper() != u"BRASIL";
  // 1 to 3: the movement's ICMS and the item sums.
  m.Totais = CalculaIcmsMovimento(sessao_.Config, m.TabelaItens, d.EdtClienteBase, Empresa, Numero,
                                  nfcetela::ValorDaTela(d.EdtAcrescimoTotal).Valor, nfcetela::ValorDaTela(d.EdtValorImportacao).Valor, QString(), rede_);
  TotaisImpostos& mt = m.Totais;
  if (m.ValorSTSimples > 0 && m.SimplesNacional) {
    mt.TotalBaseIcms = mt.TotalIcms = 0;
    m.BaseIcms = m.ValorIcms = 0;
  }
  t.vBC = m.BaseIcms;
  t.vICMS = m.ValorIcms;
  LeTransporte();
  // 5: the movement's ICMS totals.
  const QString atividades =
      sql::Valor(rede_, QStringLiteral("select atividadenfeipibaseicms from configgeral limit 1"));
  const bool atividadeIpi = !d.Atividade.trimmed().isEmpty() && atividades.contains(d.Atividade.trimmed());
  if (opcao("nfedestacaricmsnormal")) {
    t.vBC = t.vICMS = 0;
  } else if (mt.TotalIcms > 0 && !compra &&
             ((!opcao("NfeBaseCalculocomIpi") && d.EdtClienteCpf.trimmed().isEmpty()) || !atividadeIpi)) {
    t.vBC = mt.TotalBaseIcms;
    t.vICMS = mt.TotalIcms;
  }
  // 6: complementary information.
  QString infCpl;
  if (opcao("nfeobservacaopadrao")) {
    const QString obs = sql::Valor(
        rede_, QStringLiteral("select observacao from %1 where numero=:numero and empresa=:empresa").arg(m.Tabela), chaves);
    infCpl = ObservacaoSimplesNacional(obs, mt.TotalIcms, m.PrimeiraAliquota);
    if (infCpl != obs)
      sql::Executa(rede_, QStringLiteral("update %1 set observacao=:obs where recno=:recno").arg(m.Tabela),
                   {{QStringLiteral("obs"), infCpl}, {QStringLiteral("recno"), d.EdtRecno}});
  } else {
    for (const QString& l : d.MemoObservacao) infCpl += l + u'\n';
  }
  // 7 to 9: substitution.
  const bool retido = opcao("CalcularIcmsRetido");
  if (mt.TotalIcmsST > 0) {
    if (estrangeiro) {
      t.vST = m.ValorST;
      t.vBCST = m.BaseST;
    } else if (retido && m.ValorSTSimples > 0 && m.SimplesNacional) {
      t.vST = m.ValorSTSimples;
      t.vBCST = m.BaseSTSimples;
    } else {
      t.vST = mt.TotalIcmsST;
      t.vBCST = mt.TotalBaseIcmsST;
    }
  }
  if (m.CreditoSN && Estado.Crt == u"1") t.vBC = t.vICMS = 0;
  if (mt.TotalIpi > 0 && m.BaseST2 > 0 && !retido)
    Mensagem(Msg(QStringLiteral(", utilizando ICMS-ST, IPI e não marcada a opção (Calcular ICMS Retido) o retorno da "
                                "secretaria será: Total da BC ICMS-ST difere do somatório.")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
  // 10 to 12: the amounts. vOutro and vFrete below are what the note adds to its
  // items; the items carry them (see the spread further down).
  const double acrescimo = nfcetela::ValorDaTela(d.EdtAcrescimoTotal).Valor, importacao = nfcetela::ValorDaTela(d.EdtImportacao).Valor;
  const double frete = nfcetela::ValorDaTela(d.EdtFreteValor).Valor, total = m.Total;
  double outro = 0, outroSemII = 0, freteNota = 0;
  if (d.Finalidade == FinalidadeNFe::Complementar) {
    t.vBC = nfcetela::ValorDaTela(d.edtBaseCalcIcms).Valor;
    t.vICMS = nfcetela::ValorDaTela(d.edtValoricms).Valor;
    t.vProd = nfcetela::ValorDaTela(d.EdtTotalNota).Valor;
    t.vIPIDevol = m.IpiDevolvido;
    t.vST = nfcetela::ValorDaTela(d.edtValoricmsSt).Valor;
    t.vBCST = nfcetela::ValorDaTela(d.EdtBaseCalcIcmsSt).Valor;
    t.vIPI = nfcetela::ValorDaTela(d.EdtValorIPI).Valor;
    t.vDesc = 0;
    // The complementary freight is the note's own (its page's field): the items
    // carry it, shared by their values, in place of the movement's.
    freteNota = nfcetela::ValorDaTela(d.EdtFreteValorComplementar).Valor;
    for (int i = 0; i < n.det.Count(); ++i) n.det.Items(i)->prod.vFrete = 0;
    t.vPIS = m.Pis;
    t.vCOFINS = m.Cofins;
    t.vII = m.ImpostoImportacao;
    outro = acrescimo + importacao + m.ImpostoImportacao;
    outroSemII = acrescimo + importacao;
    t.vNF = total != 0 ? total
                       : double(t.vProd) - double(t.vDesc) + double(t.vST) + freteNota + double(t.vSeg) + outro +
                             double(t.vII) + double(t.vIPI);
  } else {
    t.vProd = m.Produtos;
    // The items' IPI at the cent, as the authority adds them (the movement's
    // routine sums the lines' values with their fractions of a cent).
    double ipi = 0;
    for (int i = 0; i < n.det.Count(); ++i) ipi += double(n.det.Items(i)->imposto.IPI.vIPI);
    t.vIPI = ipi;
    t.vIPIDevol = m.IpiDevolvido;
    t.vDesc = m.Desconto > 0 ? m.Desconto : m.Descontos;
    freteNota = frete;
    t.vPIS = m.Pis;
    t.vCOFINS = m.Cofins;
    t.vII = m.ImpostoImportacao;
    outro = acrescimo + importacao + m.ImpostoImportacao + m.Acrescimos;
    outroSemII = acrescimo + importacao + m.Acrescimos;
    const double vnf = d.FreteDosItens ? total : total + frete;
    if (compra && importacao > 0) {
      outro = acrescimo + importacao + m.Pis + m.Cofins + m.ImpostoImportacao;
      outroSemII = acrescimo + importacao + m.Pis + m.Cofins;
      t.vNF = frete + double(t.vProd) + outro + double(t.vIPI) + double(t.vST);
    } else if (compra) {
      outro = outroSemII = acrescimo + m.Acrescimos;
      t.vNF = vnf;
    } else {
      t.vNF = vnf;
    }
  }
  const bool importavel = m.TipoUltimoItem == u"2" || m.TipoUltimoItem == u"F" || m.TipoUltimoItem == u"8";
  if (importavel && estrangeiro && opcao("nfecalcimportacaoalternativo")) {
    t.vBC = mt.TotalBaseIcms;
    t.vICMS = mt.TotalIcms;
    t.vNF = total;
    if (m.FreteCabecalho > 0) freteNota = m.FreteCabecalho;
    outro = acrescimo + importacao + m.Pis + m.Cofins + m.Aduaneiras + m.ImpostoImportacao;
    outroSemII = outro - m.ImpostoImportacao;
    if (mt.TotalIcmsST > 0) {
      t.vST = mt.TotalIcmsST;
      t.vBCST = mt.TotalBaseIcmsST;
    }
  }
  if (opcao("nfebasecalculocomfrete")) freteNota += m.FreteCabecalho;
  // The header amounts no item carries (the addition, the import amount, the
  // header freight, the header discount) are spread over the items by value, the
  // last item taking the rest, so each total is the sum of its items as the
  // authority checks; the import tax is its own total (vII).
  Q_UNUSED(outro);
  rateiaNosItens(n, outroSemII - somaItens(n, &TProd::vOutro), &TProd::vOutro);
  rateiaNosItens(n, freteNota - somaItens(n, &TProd::vFrete), &TProd::vFrete);
  if (d.Finalidade != FinalidadeNFe::Complementar)
    rateiaNosItens(n, double(t.vDesc) - somaItens(n, &TProd::vDesc), &TProd::vDesc);
  t.vOutro = somaItens(n, &TProd::vOutro);
  t.vFrete = somaItens(n, &TProd::vFrete);
  // 14: the tax burden.
  const double carga = m.Nacional + m.Importado + m.Estadual;
  if (carga > 0 && ((m.Prefixo == u"VN" && !ConfigRedeAtiva(QStringLiteral("nfenaotottribvenda"), QString(), rede_)) ||
                    (m.Prefixo == u"DF" &&
                     !ConfigRedeAtiva(QStringLiteral("nfenaotottribdevolucaofornec"), QString(), rede_)))) {
    t.vTotTrib = carga;
    infCpl = TextoTributosNFe(m.Importado, m.Nacional, m.Estadual) + QStringLiteral("\r\n") + infCpl;
    bool semCarga = false;
    for (int i = 0; i < n.det.Count(); ++i)
      if (double(n.det.Items(i)->imposto.vTotTrib) == 0) semCarga = true;
    if (semCarga && !m.Previa)
      GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"),
               QStringLiteral("Gerando nota com item sem NCM válido pelo usuário ") + Apelido() +
                   QStringLiteral(" para ") + Numero + QStringLiteral(" Número da nota fiscal ") + d.EdtNumeroNF);
  }
  n.infAdic.infCpl = infCpl.trimmed();
  // 15: values stored by hand on the movement.
  const QVariantList mao = nfce::LinhaValores(
      rede_,
      QStringLiteral("select ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,"
                     "coalesce(upper(useraltbasereg),'') from %1 where empresa=:empresa and numero=:numero")
          .arg(m.Tabela),
      chaves);
  // Only values typed by hand (the movement marked so): the movement's ICMS
  // routine stores its own sums in the same columns.
  const bool aMao = mao.value(4).toString() == u"S";
  if (aMao && !mao.value(0).isNull()) t.vBC = mao.value(0).toDouble();
  if (aMao && !mao.value(1).isNull()) t.vICMS = mao.value(1).toDouble();
  if (aMao && !mao.value(2).isNull()) t.vBCST = mao.value(2).toDouble();
  if (aMao && !mao.value(3).isNull()) t.vST = mao.value(3).toDouble();
  // 16: the destination state's ICMS: the sums of what the items' groups state,
  // as the authority adds them. A destination without a poverty fund (its share
  // 0) still has the shares of the state: the movement's own sum of the fund
  // no longer decides whether they are stated.
  if (d.EdtClienteUf.toUpper() != d.edtEmitUF.toUpper() && d.CkConsumidorFinal) {
    Currency fundo = 0, destino = 0, remetente = 0;
    for (int i = 0; i < n.det.Count(); ++i) {
      const TICMSUFDest& u = n.det.Items(i)->imposto.ICMSUFDest;
      if (u.pICMSInterPart <= 0) continue;  // an item without the group states none
      fundo += u.vFCPUFDest;
      destino += u.vICMSUFDest;
      remetente += u.vICMSUFRemet;
    }
    t.vFCPUFDest = fundo;
    t.vICMSUFDest = destino;
    t.vICMSUFRemet = remetente;
  }
  // The ICMS and ST totals the authority checks against the items are their
  // sums (a note whose totals differ from its items is refused). Computed ones
  // come from the items, since the movement's routine cuts where the items
  // round; typed ones (a complementary note's, the movement's values typed by
  // hand) stay as typed and the items carry them.
  const std::pair<Currency TICMSTot::*, Currency TICMS::*> campos[] = {{&TICMSTot::vBC, &TICMS::vBC},
                                                                      {&TICMSTot::vICMS, &TICMS::vICMS},
                                                                      {&TICMSTot::vBCST, &TICMS::vBCST},
                                                                      {&TICMSTot::vST, &TICMS::vICMSST}};
  static const char* const rotulos[] = {"Base cálculo ICMS", "Valor do ICMS", "Base cálculo ICMS ST",
                                         "Valor do ICMS ST"};
  for (int k = 0; k < 4; ++k) {
    const auto [total, item] = campos[k];
    const bool complementar = d.Finalidade == FinalidadeNFe::Complementar;
    const double digitado = double(t.*total);
    if ((complementar && !poeNoPrimeiroItem(n, digitado, item)) ||
        (!complementar && aMao && !mao.value(k).isNull() && !rateiaIcmsNosItens(n, digitado, item))) {
      // A typed value no item's tax code can carry would be sent in the totals
      // and on no item (and refused), or dropped: the note stops and says so.
      CampoPedido = QStringLiteral("DbgNFE");
      Mensagem(Msg(QStringLiteral(", o valor \"") + QString::fromUtf8(rotulos[k]) + QStringLiteral("\" de ") +
                   FormatFloat(QStringLiteral("#,##0.00"), digitado) +
                   (complementar ? QStringLiteral(" digitado para a nota complementar")
                                 : QStringLiteral(" digitado à mão no movimento")) +
                   QStringLiteral(" não cabe em nenhum item da nota: nenhum item tem código tributário (CST/CSOSN) "
                                  "que leve esse valor. Operação abortada!")),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      return false;
    }
    t.*total = somaIcmsItens(n, item);
  }
  // The note's value is the movement's total; the cents its items carry beyond
  // it at their rounded values go into the last item. A complementary note and an
  // import entry with its import value state the sum of their parts already.
  if (d.Finalidade != FinalidadeNFe::Complementar && !(compra && importacao > 0))
    nfcetela::AcertaCentavosDoValorDaNota(n);
  return true;
}

bool FluxoNFe::transporteEPagamentos(Montagem& m) {
  const DocumentoNFe& d = Doc;
  TNFe& n = m.Nota->NFe;
  bool ok = false;
  // Freight mode and carrier.
  const QString mod = ModalidadeFrete(d.rdTipoFrete);
  if (!mod.isEmpty()) n.transp.modFrete = StrToModFrete(ok, mod);
  if (!Trans.TransNome.trimmed().isEmpty()) {
    const QStringList c = sql::Linha(
        rede_,
        QStringLiteral("select cnpj,endereco,municipio,uf2,inscricaoestadual,placa,uf,rntc from transpor where nome=:n"),
        {{QStringLiteral("n"), Trans.TransNome}});
    if (!c.isEmpty()) {
      n.transp.transporta.xNome = Trans.TransNome;
      n.transp.transporta.CNPJCPF = SoNumeros(c.value(0).trimmed());
      n.transp.transporta.xEnder = c.value(1);
      n.transp.transporta.xMun = c.value(2);
      n.transp.transporta.UF = c.value(3);
      n.transp.transporta.IE = SoNumeros(c.value(4));
      n.transp.veicTransp.placa = MaiusculoSemAspas(c.value(5));
      n.transp.veicTransp.UF = c.value(6);
      n.transp.veicTransp.RNTC = c.value(7);
    }
  }
  // The volume.
  if (Trans.TransQtde.trimmed().isEmpty()) {
    Mensagem(QStringLiteral("O campo quantidade está vazio na aba de dados da transportadora !"),
             QStringLiteral("Atenção!"), QStringLiteral("OK"));
    PaginaPedida = QStringLiteral("TsTransportadora");
    CampoPedido = QStringLiteral("DbQuantidade");
    return false;
  }
  // Whole volumes and the weights, as the screen shows them and the user types them.
  struct CampoVolume {
    const QString& Texto;
    int Casas;
    const char *Rotulo, *Campo;
  };
  const CampoVolume campos[] = {{Trans.TransQtde, 0, "Quantidade", "DbQuantidade"},
                                {Trans.TransPesoLiquido, 4, "Peso líquido", "DbTransPesoLiquido"},
                                {Trans.TransPesoBruto, 4, "Peso bruto", "DbTransPesoBruto"}};
  double volume[3] = {};
  for (int i = 0; i < 3; ++i) {
    const NumeroDigitado lido = nfcetela::NumeroDoTransporte(campos[i].Texto, campos[i].Casas);
    if (!lido.Valido) {
      Mensagem(TextoNumeroRecusado(Apelido(), QString::fromUtf8(campos[i].Rotulo), lido), QStringLiteral("Atenção!"),
               QStringLiteral("OK"));
      PaginaPedida = QStringLiteral("TsTransportadora");
      CampoPedido = QString::fromLatin1(campos[i].Campo);
      return false;
    }
    volume[i] = lido.Valor;
  }
  TVolCollectionItem* vol = n.transp.vol.Add();
  vol->nVol = Trans.TransNumero;
  vol->qVol = static_cast<int>(volume[0]);
  vol->esp = Trans.TransEspecie;
  vol->marca = Trans.TransMarca;
  vol->pesoL = volume[1];
  vol->pesoB = volume[2];
  // Billing and payments from the receivables.
  const ParametrosSql r = {{QStringLiteral("cliente"), QString(d.EdtClienteBase + u'%')},
                           {QStringLiteral("empresa"), Empresa},
                           {QStringLiteral("doc"), Numero},
                           {QStringLiteral("frete"), FreteDoDocumento(Numero)}};
  // The sale's own receivables (its number or number-Fnn), not those of a sale
  // whose number begins with it, nor its freight payable ("-FR"): the shop's
  // debt to the carrier, neither a duplicate nor a payment of the customer's.
  const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("recpag.documento"), QStringLiteral("doc")) +
                           QStringLiteral(" and recpag.documento<>:frete");
  // Trade bills: a receivable whose form's payment type is one, read as the type
  // it stands for (a beginning an earlier version kept, "dup", too); the form is
  // the note's company's (its own row, else the row of no company), never
  // another company's row of the same name.
  bool duplicatas = false;
  for (const QStringList& tipo :
       sql::Linhas(rede_,
                   QStringLiteral("select distinct ") +
                       FormaDaEmpresaSql(QStringLiteral("fe.tipopagamento"), QStringLiteral("recpag.formapagamento"),
                                         QStringLiteral(":empresa")) +
                       QStringLiteral(" from recpag where recpag.cliente like :cliente and recpag.empresa=:empresa and ") +
                       proprias + QStringLiteral(" and recpag.tipo in ('1','2')"),
                   r)) {
    const QString guardado = TipoPagamentoGuardado(tipo.value(0));
    if (guardado.contains(QLatin1String("DUPLICATA")) || guardado.contains(QLatin1String("MERCANTIL"))) duplicatas = true;
  }
  const QList<QVariantList> rec = nfce::LinhasValores(
      rede_,
      QStringLiteral("select datapagamento,datavencimento,valororiginal,formapagamento,numerodocumento,documento from "
                     "recpag where cliente like :cliente and empresa=:empresa and (tipolancamento='NORMAL' or "
                     "tipolancamento='DISTRIBUIDOR') and ") +
          proprias + QStringLiteral(" order by recpag.documento"),
      r);
  TICMSTot& t = n.total.ICMSTot;
  if (rec.isEmpty()) {
    n.ide.indPag = ipOutras;
    TpagCollectionItem* p = n.pag.Add();
    p->tPag = fpSemPagamento;
  } else {
    if (duplicatas) {
      n.cobr.fat.nFat = d.EdtNumeroNF;
      n.cobr.fat.vOrig = double(t.vNF) + double(t.vDesc);
      n.cobr.fat.vDesc = t.vDesc;
      n.cobr.fat.vLiq = t.vNF;
    }
    TdfeIndicadorPagamento ind = rec.first().value(0).isNull() ? ipOutras : ipVista;
    // Each instalment and payment at the cent as the note states it, the cents
    // their rounding left on the last: the duplicates add up to the invoice's net
    // value and the payments to the note's, as the authority checks them.
    QList<double> valores;
    for (const QVariantList& v : rec) valores << v.value(2).toDouble();
    const QList<double> estados = nfce::ValoresNoCentavo(valores);
    for (int i = 0; i < rec.size(); ++i) {
      const QVariantList& v = rec[i];
      const QString formaPagamento = v.value(3).toString();
      if (v.value(0).isNull()) ind = ipPrazo;
      if (duplicatas) {
        TDupCollectionItem* dup = n.cobr.dup.Add();
        dup->nDup = NumeroDuplicata(v.value(5).toString());
        dup->dVenc = QDateToDate(v.value(1).toDate());
        dup->vDup = estados[i];
      }
      const QStringList forma =
          sql::Linha(rede_,
                     QStringLiteral("select TefRedeCartao,tipopagamento,cgc from formapag where descricao=:d") +
                         LinhaDaEmpresaSql(),
                     {{QStringLiteral("d"), formaPagamento}, {QStringLiteral("empresa"), Empresa}});
      TpagCollectionItem* p = n.pag.Add();
      p->vPag = estados[i];
      const QString codigo = TipoPagamentoNFe(formaPagamento, forma.value(0), forma.value(1), ind == ipVista);
      p->tPag = StrToFormaPagamento(ok, codigo);
      if (codigo == u"03" || codigo == u"04") {
        p->tpIntegra = forma.value(1).trimmed().isEmpty() ? tinNaoIntegrado : tinIntegrado;
        p->CNPJ = SoNumeros(forma.value(2));
        p->tBand = StrToBandeiraCartao(ok, BandeiraNFe(formaPagamento));
        p->cAut = v.value(4).toString();
      }
    }
    n.ide.indPag = ind;
    for (int i = 0; i < n.pag.Count(); ++i) n.pag.Items(i)->indPag = ind;
  }
  // The technical responsible, from the CSRT's start on.
  // The start is compared with the server's day, as the setting is written.
  const QDate inicio = QDate::fromString(Estado.InicioCsrt.left(10), QStringLiteral("dd/MM/yyyy"));
  const ResponsavelTecnico& rt = RespTec();
  const QDate hoje = inicio.isValid()
                         ? QDate::fromString(AgoraServidor(rede_).DataTexto, QStringLiteral("dd/MM/yyyy"))
                         : QDate();
  if (!rt.Cnpj.isEmpty() && (!inicio.isValid() || inicio <= hoje)) {
    n.infRespTec.CNPJ = rt.Cnpj;
    n.infRespTec.xContato = rt.Contato;
    n.infRespTec.email = rt.Email;
    n.infRespTec.fone = rt.Fone;
  }
  return true;
}

}  // namespace nfetela
