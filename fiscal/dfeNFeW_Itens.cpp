// The NF-e writer: the items (det) with their product group and everything nested in it.
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/dfeNFeW_Interno.h"
#include "platform/KvValidador.h"

// Writes one det group per item of NFe->det, in collection order, through the shared Gerador. Each
// item passes through GerarProd, GerarImposto, GerarImpostoDevol when it applies, infAdProd and
// GerarObsItem. The helpers take the index i and fetch the item again from NFe, so they share no
// state beyond NFe and Gerador. Output is sequential: the order of the calls is the order of the
// elements in the XML, and NF-e schemas fix that order, so moving a call changes the document.
void TNFeW::GerarDet() {
  const int total = NFe->det.Count();
  for (int i = 0; i < total; ++i) {
    const TDetCollectionItem* item = NFe->det.GetItem(i);
    // The number written is the one stored in the product, not i + 1, so the items must already be
    // numbered when the writer runs.
    const QString nItem = QString::number(item->prod.nItem);
    // The attribute travels inside the group name: item 3 opens with det nItem="3", while the
    // closing call further down passes only /det.
    Gerador.wGrupo(QStringLiteral("det nItem=\"") + nItem + QLatin1Char('"'), S("H01"));
    Gerador.gtCampo(S("nItem"), nItem);
    GerarProd(i);
    GerarImposto(i);
    // A zero pDevol means nothing was returned, and the group is left out. It is written after
    // GerarImposto has closed imposto, which makes it a sibling of that group and not a child.
    if (item->pDevol > 0) GerarImpostoDevol(i);
    // Sets the level ID back to the item's own after the nested groups, before the fields that
    // belong directly to det are written.
    Gerador.IDNivel = QStringLiteral("H01");
    Gerador.wCampo(fcTexto, S("V01"), S("infAdProd"), 1, 500, 0, item->infAdProd,
                   S("Informações adicionais do Produto"));
    GerarObsItem(i);
    Gerador.wGrupo(QStringLiteral("/det"));
  }
  // The limit only raises an alert, once, after the loop: with 991 items all 991 are written and
  // the alert follows. Exactly 990 raises none.
  if (total > 990) Gerador.wAlerta(S("H02"), S("nItem"), S("Numero do item"), kMsgMaximo + QStringLiteral("990"));
}

// Writes the prod group: the identification, quantities and amounts first, then the import and
// export groups, the order references and the groups for special products. Most differences
// between layouts hang on versao, read once here.
void TNFeW::GerarProd(int i) {
  // The reference is deliberately not const: the two barcode fields below may be filled in on the
  // document itself, not just in the output.
  TProd& p = NFe->det.GetItem(i)->prod;
  const double versao = NFe->infNFe.GetVersao();
  // Both unit prices, vUnCom and vUnTrib, share this format: ten decimal places from 2.00 on, four
  // before. The quantities stay at four in either case.
  const TdfeFormatoCampo unitario = versao >= 2.00 ? fcDecimal10 : fcDecimal4;
  Gerador.wGrupo(QStringLiteral("prod"), S("I01"));
  Gerador.wCampo(fcTexto, S("I02"), S("cProd"), 1, 60, 1, p.cProd, S("Código do produto ou serviço"));

  // From 4.00 on a blank barcode becomes the literal SEM GTIN. It is stored in the item, so
  // whoever reads NFe after this call sees that text instead of the blank. Below 4.00 the field
  // keeps what it had.
  if (versao >= 4.00 && Aparar(p.cEAN).isEmpty()) p.cEAN = QStringLiteral("SEM GTIN");
  Gerador.wCampo(fcTexto, S("I03"), S("cEAN"), 0, 14, 1, p.cEAN, S("Código de Barra do Item"));
  // Neither an empty code nor the literal is a GTIN, so both skip the check. Anything else goes to
  // ValidarDocumento, whose non-empty result is the text of the alert; the field has already been
  // written by then.
  if (!p.cEAN.isEmpty() && p.cEAN != QLatin1String("SEM GTIN")) {
    const QString erro = ValidarDocumento(docGTIN, p.cEAN);
    if (!erro.isEmpty()) Gerador.wAlerta(S("I03"), S("cEAN"), S("Código de Barra do Item"), erro);
  }
  Gerador.wCampo(fcTexto, S("I03a"), S("cBarra"), 3, 30, 0, p.cBarra, S("Código de Barras próprio ou de terceiros"));

  // The replacement text needs all three conditions: model 65, the homologation environment and
  // item number 1. It goes by nItem and not by i, so items 2 and up keep their own description.
  // Unlike the barcode, it goes only into the output and p.xProd is unchanged.
  const bool homologacaoNFCe = NFe->ide.mod == 65 && NFe->ide.tpAmb == taHomologacao && p.nItem == 1;
  const QString xProd =
      homologacaoNFCe ? QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : p.xProd;
  Gerador.wCampo(fcTexto, S("I04"), S("xProd"), 1, 120, 1, xProd, S("Descrição do Produto ou Serviço"));
  Gerador.wCampo(fcTexto, S("I05"), S("NCM"), 2, 8, versao >= 2.00 ? 1 : 0, p.NCM, S("Código NCM"));
  // Only digits are counted, and just the lengths 2 and 8 pass: a code with 4 digits raises the
  // alert. An empty NCM counts as 0 and raises it too, including below 2.00, where the field is
  // passed with 0 occurrences.
  const int digitosNCM = SomenteDigitos(p.NCM).size();
  if (digitosNCM != 2 && digitosNCM != 8) Gerador.wAlerta(S("I05"), S("NCM"), S("Código NCM"), kMsgInvalido);
  GerarNVE(i);

  const QString cest = SomenteDigitos(p.CEST);
  const TextoFixo descCEST = S("Código Identificador da Substitução Tributária");
  if (versao >= 4.00) {
    // In 4.00 the CEST leads a small block: without it indEscala and CNPJFab are not written
    // either, even if they are filled. The emptiness test is done here, which is why the field is
    // then passed with 1 occurrence, against 0 in the older layout. cBenef stands outside the
    // block and does not depend on it.
    if (!cest.isEmpty()) {
      Gerador.wCampo(fcTexto, S("I05c"), S("CEST"), 7, 7, 1, cest, descCEST);
      Gerador.wCampo(fcTexto, S("I05d"), S("indEscala"), 1, 1, 0, IndEscalaToStr(p.indEscala),
                     S("Indicador de Escala de Produção"));
      Gerador.wCampo(fcTexto, S("I05e"), S("CNPJFab"), 14, 14, 0, p.CNPJFab, S("CNPJ do Fabricante da Mercadoria"));
    }
    Gerador.wCampo(fcTexto, S("I05f"), S("cBenef"), 8, 10, 0, p.cBenef,
                   S("Código de Benefício Fiscal na UF aplicado ao item"));
  } else {
    Gerador.wCampo(fcTexto, S("I05w"), S("CEST"), 7, 7, 0, cest, descCEST);
  }
  Gerador.wCampo(fcTexto, S("I06"), S("EXTIPI"), 2, 3, 0, p.EXTIPI, S("EX_TIPI"));
  // Punctuation is dropped before the length is checked, so 5.102 is written as 5102 and fits the
  // fixed size of 4.
  Gerador.wCampo(fcDigitos, S("I08"), S("CFOP"), 4, 4, 1, SomenteDigitos(p.CFOP), S("CFOP"));
  Gerador.wCampo(fcTexto, S("I09"), S("uCom"), 1, 6, 1, p.uCom, S("Unidade Comercial"));
  Gerador.wCampo(fcDecimal4, S("I10"), S("qCom"), 0, 15, 1, double(p.qCom), S("Quantidade Comercial"));
  Gerador.wCampo(unitario, S("I10a"), S("vUnCom"), 0, 21, 1, p.vUnCom, S("Valor Unitário de Comercialização"));
  Gerador.wCampo(fcDecimal2, S("I11"), S("vProd"), 0, 15, 1, double(p.vProd),
                 S("Valor Total Bruto dos Produtos ou Serviços"));

  // Same rule as for cEAN, applied separately: the two codes are independent, and one may be a
  // real GTIN while the other becomes SEM GTIN. This also changes the item itself.
  if (versao >= 4.00 && Aparar(p.cEANTrib).isEmpty()) p.cEANTrib = QStringLiteral("SEM GTIN");
  Gerador.wCampo(fcTexto, S("I12"), S("cEANTrib"), 0, 14, 1, p.cEANTrib, S("Código de Barra do Item Tributação"));
  if (!p.cEANTrib.isEmpty() && p.cEANTrib != QLatin1String("SEM GTIN")) {
    const QString erro = ValidarDocumento(docGTIN, p.cEANTrib);
    if (!erro.isEmpty()) Gerador.wAlerta(S("I12"), S("cEANTrib"), S("Código de Barra do Item Tributação"), erro);
  }
  Gerador.wCampo(fcTexto, S("I12a"), S("cBarraTrib"), 3, 30, 0, p.cBarraTrib,
                 S("Código de Barras próprio ou de terceiros (Tributação)"));
  Gerador.wCampo(fcTexto, S("I13"), S("uTrib"), 1, 6, 1, p.uTrib, S("Unidade Tributável"));
  Gerador.wCampo(fcDecimal4, S("I14"), S("qTrib"), 0, 15, 1, double(p.qTrib), S("Quantidade Tributável"));
  Gerador.wCampo(unitario, S("I14a"), S("vUnTrib"), 0, 21, 1, p.vUnTrib, S("Valor unitário de Tributação"));
  Gerador.wCampo(fcDecimal2, S("I15"), S("vFrete"), 0, 15, 0, double(p.vFrete), S("Valor Total do Frete"));
  Gerador.wCampo(fcDecimal2, S("I16"), S("vSeg"), 0, 15, 0, double(p.vSeg), S("Valor Total do Seguro"));
  Gerador.wCampo(fcDecimal2, S("I17"), S("vDesc"), 0, 15, 0, double(p.vDesc), S("Valor do desconto"));
  Gerador.wCampo(fcDecimal2, S("I17a"), S("vOutro"), 0, 15, 0, double(p.vOutro), S("Outras Despesas Acessórias"));
  if (versao >= 2.00)
    Gerador.wCampo(fcTexto, S("I17b"), S("indTot"), 1, 1, 1, IndTotToStr(p.indTot),
                   S("Indicador de soma no total da NFe"));
  // From here to the end of prod the helpers decide for themselves whether they write: an empty
  // list gives no group, and GerarVeicProd and GerarComb return early when their key field is not
  // filled. They can therefore be called for each item without a test here.
  GerarDI(i);
  GerarDetExport(i);
  Gerador.wCampo(fcTexto, S("I30"), S("xPed"), 1, 15, 0, p.xPed, S("Pedido"));
  Gerador.wCampo(fcTexto, S("I31"), S("nItemPed"), 1, 6, 0, SomenteDigitos(p.nItemPed),
                 S("Item do Pedido de Compra da DI – adição"));
  Gerador.wCampo(fcTexto, S("I70"), S("nFCI"), 36, 36, 0, p.nFCI, S("Número de Controle da FCI"));
  // Lots have their own group from 4.00 on. Below that, lot data goes out only inside med, written
  // by GerarMed.
  if (versao >= 4.00) GerarRastro(i);
  GerarVeicProd(i);
  GerarMed(i);
  GerarArma(i);
  GerarComb(i);
  Gerador.wCampo(fcTexto, S("L109"), S("nRECOPI"), 20, 20, 0, p.nRECOPI, S("Número do RECOPI"));
  // The number is optional, so a blank one is not validated; otherwise each ordinary product would
  // raise an alert.
  if (!Aparar(p.nRECOPI).isEmpty() && !ValidarNumeroRECOPI(p.nRECOPI))
    Gerador.wAlerta(S("L109"), S("nRECOPI"), S("Número do RECOPI"), kMsgInvalido);
  Gerador.wGrupo(QStringLiteral("/prod"));
}

// Writes one NVE element per entry, with no group around them, straight into prod. The loop does
// not stop at 8: the entries beyond it are written as well, and the count goes to AlertaMaximo
// with the limit.
void TNFeW::GerarNVE(int i) {
  const TNVECollection& lista = NFe->det.GetItem(i)->prod.NVE;
  const TextoFixo desc = S("Nomenclatura de Valor Aduaneiro e Estatística");
  for (const TNVECollectionItem* n : lista) {
    Gerador.wCampo(fcTexto, S("I05a"), S("NVE"), 6, 6, 0, n->NVE, desc);
    if (!ValidarCodigoNVE(n->NVE)) Gerador.wAlerta(S("I05a"), S("NVE"), desc, kMsgInvalido);
  }
  AlertaMaximo(S("I05a"), S("NVE"), S("Numero do item"), lista.Count(), 8);
}

// Writes one DI group per import declaration. It loops by index because GerarAdi needs both the
// item index i and the declaration index j to find its list.
void TNFeW::GerarDI(int i) {
  const TDICollection& lista = NFe->det.GetItem(i)->prod.DI;
  const double versao = NFe->infNFe.GetVersao();
  for (int j = 0; j < lista.Count(); ++j) {
    const TDICollectionItem* di = lista.GetItem(j);
    Gerador.wGrupo(QStringLiteral("DI"), S("I18"));
    Gerador.wCampo(fcTexto, S("I19"), S("nDI"), 1, 15, 1, di->nDI, S("Numero do Documento de Importação DI/DSI/DA"));
    Gerador.wCampo(fcData, S("I20"), S("dDI"), 10, 10, 1, di->dDI, S("Data de registro da DI/DSI/DA"));
    Gerador.wCampo(fcTexto, S("I21"), S("xLocDesemb"), 1, 60, 1, di->xLocDesemb, S("Local de Desembaraço"));
    const TextoFixo descUF = S("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
    Gerador.wCampo(fcTexto, S("I22"), S("UFDesemb"), 2, 2, 1, di->UFDesemb, descUF);
    if (!ValidarUF(di->UFDesemb)) Gerador.wAlerta(S("I22"), S("UFDesemb"), descUF, kMsgInvalido);
    Gerador.wCampo(fcData, S("I23"), S("dDesemb"), 10, 10, 1, di->dDesemb, S("Data do Desembaraço Aduaneiro"));
    // Transport, AFRMM and third-party data exist only in layouts from 3.00 on; an older document
    // goes straight from dDesemb to cExportador.
    if (versao >= 3.00) {
      const QString via = TipoViaTranspToStr(di->tpViaTransp);
      Gerador.wCampo(fcTexto, S("I23a"), S("tpViaTransp"), 1, 2, 1, via, S("Via de Transporte Internacional"));
      // The freight surcharge becomes mandatory only when the transport code converts to "1". With
      // "1" a zero amount is passed with 1 occurrence; with "7" it is passed with 0.
      Gerador.wCampo(fcDecimal2, S("I23b"), S("vAFRMM"), 0, 15, via == QLatin1String("1") ? 1 : 0, double(di->vAFRMM),
                     S("Valor da AFRMM"));
      Gerador.wCampo(fcTexto, S("I23c"), S("tpIntermedio"), 1, 1, 1, TipoIntermedioToStr(di->tpIntermedio),
                     S("Forma de Importação"));
      Gerador.wCampo(fcTexto, S("I23d"), S("CNPJ"), 14, 14, 0, di->CNPJ, S("CNPJ(MF)"));
      Gerador.wCampo(fcTexto, S("I23e"), S("UFTerceiro"), 2, 2, 0, di->UFTerceiro, S("Sigla da UF"));
      // UFTerceiro is optional, so it is checked only when filled. UFDesemb above is mandatory and
      // is checked even when empty.
      if (!di->UFTerceiro.isEmpty() && !ValidarUF(di->UFTerceiro))
        Gerador.wAlerta(S("I23e"), S("UFTerceiro"), S("Sigla da UF"), kMsgInvalido);
    }
    Gerador.wCampo(fcTexto, S("I24"), S("cExportador"), 1, 60, 1, di->cExportador, S("Código do exportador"));
    // The additions are children of the declaration, so they have to be written before /DI closes
    // it.
    GerarAdi(i, j);
    Gerador.wGrupo(QStringLiteral("/DI"));
  }
  AlertaMaximo(S("I18"), S("DI"), S("Numero do item"), lista.Count(), 100);
}

// Writes the adi groups of declaration j of item i. Both indexes must be valid, because the list
// is reached through GetItem without a test here.
void TNFeW::GerarAdi(int i, int j) {
  const TAdiCollection& lista = NFe->det.GetItem(i)->prod.DI.GetItem(j)->adi;
  for (const TAdiCollectionItem* a : lista) {
    Gerador.wGrupo(QStringLiteral("adi"), S("I25"));
    Gerador.wCampo(fcInteiro, S("I26"), S("nAdicao"), 1, 3, 0, a->nAdicao, S("Numero da Adição"));
    Gerador.wCampo(fcInteiro, S("I27"), S("nSeqAdic"), 1, 5, 1, a->nSeqAdic,
                   S("Numero seqüencial do item dentro da adição"));
    Gerador.wCampo(fcTexto, S("I28"), S("cFabricante"), 1, 60, 1, a->cFabricante, S("Fabricante"));
    Gerador.wCampo(fcDecimal2, S("I29"), S("vDescDI"), 0, 15, 0, double(a->vDescDI),
                   S("Valor do desconto do item da DI – adição"));
    Gerador.wCampo(fcTexto, S("I29a"), S("nDraw"), 1, 20, 0, a->nDraw, S("Número do Drawback"));
    // A blank drawback number is allowed and skips the check, here as in GerarDetExport.
    if (!Aparar(a->nDraw).isEmpty() && !ValidarNumeroDrawback(a->nDraw))
      Gerador.wAlerta(S("I29a"), S("nDraw"), S("Número do Drawback"), kMsgInvalido);
    Gerador.wGrupo(QStringLiteral("/adi"));
  }
  AlertaMaximo(S("I25"), S("adi"), S("Numero do item"), lista.Count(), 999);
}

// Writes one detExport group per entry, with the drawback number and, when there is indirect
// export data, a nested exportInd.
void TNFeW::GerarDetExport(int i) {
  const TdetExportCollection& lista = NFe->det.GetItem(i)->prod.detExport;
  for (const TdetExportCollectionItem* d : lista) {
    Gerador.wGrupo(QStringLiteral("detExport"), S("I50"));
    Gerador.wCampo(fcTexto, S("I51"), S("nDraw"), 1, 20, 0, d->nDraw, S("Número do Drawback"));
    if (!Aparar(d->nDraw).isEmpty() && !ValidarNumeroDrawback(d->nDraw))
      Gerador.wAlerta(S("I51"), S("nDraw"), S("Número do Drawback"), kMsgInvalido);
    // Either field alone opens the group, and inside it both are mandatory and both are validated.
    // An entry with only chNFe therefore still has its empty nRE sent to ValidarNumeroRE. With
    // both empty, qExport is not written even if it has a value.
    if (!d->nRE.isEmpty() || !d->chNFe.isEmpty()) {
      Gerador.wGrupo(QStringLiteral("exportInd"), S("I52"));
      const TextoFixo descRE = S("Número do Registro de Exportação");
      Gerador.wCampo(fcTexto, S("I53"), S("nRE"), 0, 12, 1, d->nRE, descRE);
      if (!ValidarNumeroRE(d->nRE)) Gerador.wAlerta(S("I53"), S("nRE"), descRE, kMsgInvalido);
      const TextoFixo descChave = S("Chave de acesso das NF-e referenciadas");
      Gerador.wCampo(fcDigitos, S("I54"), S("chNFe"), 44, 44, 1, SomenteDigitos(d->chNFe), descChave);
      if (!ValidarChave(d->chNFe)) Gerador.wAlerta(S("I54"), S("chNFe"), descChave, kMsgInvalido);
      Gerador.wCampo(fcDecimal4, S("I55"), S("qExport"), 0, 15, 1, double(d->qExport), S("Qtde Exportada"));
      Gerador.wGrupo(QStringLiteral("/exportInd"));
    }
    Gerador.wGrupo(QStringLiteral("/detExport"));
  }
  AlertaMaximo(S("I50"), S("detExport"), S("Numero do item"), lista.Count(), 500);
}

// Writes one rastro group per lot. It does not test the layout itself; GerarProd calls it only
// from 4.00 on.
void TNFeW::GerarRastro(int i) {
  const TRastroCollection& lista = NFe->det.GetItem(i)->prod.rastro;
  for (const TRastroCollectionItem* r : lista) {
    Gerador.wGrupo(QStringLiteral("rastro"), S("I80"));
    Gerador.wCampo(fcTexto, S("I81"), S("nLote"), 1, 20, 1, r->nLote, S("Número do Lote do medicamento"));
    Gerador.wCampo(fcDecimal3, S("I82"), S("qLote"), 0, 11, 1, double(r->qLote),
                   S("Quantidade de produto no Lote do medicamento"));
    Gerador.wCampo(fcData, S("I83"), S("dFab"), 10, 10, 1, r->dFab, S("Data de fabricação"));
    Gerador.wCampo(fcData, S("I84"), S("dVal"), 10, 10, 1, r->dVal, S("Data de validade"));
    Gerador.wCampo(fcTexto, S("I85"), S("cAgreg"), 1, 20, 0, r->cAgreg, S("Código de Agregação"));
    Gerador.wGrupo(QStringLiteral("/rastro"));
  }
  AlertaMaximo(S("I80"), S("rastro"), S("Numero do item"), lista.Count(), 500);
}

void TNFeW::GerarVeicProd(int i) {
  const TveicProd& v = NFe->det.GetItem(i)->prod.veicProd;
  // The chassis number marks the item as a vehicle. When it is blank the whole group is skipped,
  // whatever the other fields hold.
  if (Aparar(v.chassi).isEmpty()) return;
  const bool v200 = NFe->infNFe.GetVersao() >= 2.00;
  Gerador.wGrupo(QStringLiteral("veicProd"), S("J01"));
  Gerador.wCampo(fcTexto, S("J02"), S("tpOp"), 1, 1, 1, TpOpToStr(v.tpOp), S("Tipo da operação"));
  Gerador.wCampo(fcTexto, S("J03"), S("chassi"), 17, 17, 1, v.chassi, S("Número do chassi"));
  Gerador.wCampo(fcTexto, S("J04"), S("cCor"), 1, 4, 1, v.cCor, S("Cor do Veículo"));
  Gerador.wCampo(fcTexto, S("J05"), S("xCor"), 1, 40, 1, v.xCor, S("Descrição da Cor"));
  Gerador.wCampo(fcTexto, S("J06"), S("pot"), 1, 4, 1, v.pot, S("Potência Motor"));
  // The same member feeds both layouts, but tag and size differ: cilin takes 1 to 4 characters
  // from 2.00 on, CM3 exactly 4 before. The CMT and CMKG pair below works the same way, with 1 to
  // 9 against exactly 9.
  if (v200) Gerador.wCampo(fcTexto, S("J07"), S("cilin"), 1, 4, 1, v.cilin, S("Cilindradas"));
  else Gerador.wCampo(fcTexto, S("J07"), S("CM3"), 4, 4, 1, v.cilin, S("Cilindradas"));
  Gerador.wCampo(fcTexto, S("J08"), S("pesoL"), 0, 9, 1, v.pesoL, S("Peso Líquido (em kg)"));
  Gerador.wCampo(fcTexto, S("J09"), S("pesoB"), 0, 9, 1, v.pesoB, S("Peso Bruto (em kg)"));
  Gerador.wCampo(fcTexto, S("J10"), S("nSerie"), 0, 9, 1, v.nSerie, S("Número de série"));
  Gerador.wCampo(fcTexto, S("J11"), S("tpComb"), 1, 2, 1, v.tpComb, S("Tipo de combustível"));
  Gerador.wCampo(fcTexto, S("J12"), S("nMotor"), 0, 21, 1, v.nMotor, S("Número de Motor"));
  if (v200) Gerador.wCampo(fcTexto, S("J13"), S("CMT"), 1, 9, 1, v.CMT, S("Capacidade Máxima de Tração"));
  else Gerador.wCampo(fcTexto, S("J13"), S("CMKG"), 9, 9, 1, v.CMT, S("Capacidade Máxima de Tração"));
  Gerador.wCampo(fcTexto, S("J14"), S("dist"), 0, 4, 1, v.dist, S("Distância entre os eixos"));
  Gerador.wCampo(fcInteiro, S("J16"), S("anoMod"), 0, 4, 1, v.anoMod, S("Ano do Modelo de Fabricação"));
  Gerador.wCampo(fcInteiro, S("J17"), S("anoFab"), 0, 4, 1, v.anoFab, S("Ano de Fabricação"));
  Gerador.wCampo(fcTexto, S("J18"), S("tpPint"), 0, 1, 1, v.tpPint, S("Tipo de Pintura"));
  Gerador.wCampo(fcInteiro, S("J19"), S("tpVeic"), 0, 2, 1, v.tpVeic, S("Tipo de Veículo"));
  Gerador.wCampo(fcInteiro, S("J20"), S("espVeic"), 0, 1, 1, v.espVeic, S("Espécie de veículo"));
  Gerador.wCampo(fcTexto, S("J21"), S("VIN"), 0, 1, 1, v.VIN, S("Condição do VIN"));
  Gerador.wCampo(fcTexto, S("J22"), S("condVeic"), 0, 1, 1, CondVeicToStr(v.condVeic), S("Condições do Veículo"));
  Gerador.wCampo(fcTexto, S("J23"), S("cMod"), 0, 6, 1, v.cMod, S("Modelo do Veículo"));
  // These three fields entered with layout 2.00 and must not appear in older documents.
  if (v200) {
    Gerador.wCampo(fcTexto, S("J24"), S("cCorDENATRAN"), 0, 2, 1, v.cCorDENATRAN, S("Código da Cor DENATRAN"));
    Gerador.wCampo(fcInteiro, S("J25"), S("lota"), 1, 3, 1, v.lota, S("Indicador de lotação"));
    Gerador.wCampo(fcInteiro, S("J26"), S("tpRest"), 1, 1, 1, v.tpRest, S("Restrição"));
  }
  Gerador.wGrupo(QStringLiteral("/veicProd"));
}

// Writes one med group per medicine entry. The layout decides its content: from 4.00 on the ANVISA
// code and the exemption reason, before that the lot with its dates. The maximum price closes the
// group in both.
void TNFeW::GerarMed(int i) {
  const TmedCollection& lista = NFe->det.GetItem(i)->prod.med;
  const bool v400 = NFe->infNFe.GetVersao() >= 4.00;
  for (const TmedCollectionItem* m : lista) {
    Gerador.wGrupo(QStringLiteral("med"), S("K01"));
    if (v400) {
      Gerador.wCampo(fcTexto, S("K01a"), S("cProdANVISA"), 6, 13, 1, m->cProdANVISA, S("Código de Produto da ANVISA"));
      if (!ValidarCodigoANVISA(m->cProdANVISA))
        Gerador.wAlerta(S("K01a"), S("cProdANVISA"), S("Código de Produto da ANVISA"), S("Valor inválido."));
      Gerador.wCampo(fcTexto, S("K01b"), S("xMotivoIsencao"), 1, 255, 0, m->xMotivoIsencao,
                     S("Código de Produto da ANVISA"));
    } else {
      Gerador.wCampo(fcTexto, S("K02"), S("nLote"), 1, 20, 1, m->nLote, S("Número do Lote do medicamento"));
      Gerador.wCampo(fcDecimal3, S("K03"), S("qLote"), 0, 11, 1, double(m->qLote),
                     S("Quantidade de produto no Lote do medicamento"));
      Gerador.wCampo(fcData, S("K04"), S("dFab"), 10, 10, 1, m->dFab, S("Data de fabricação"));
      Gerador.wCampo(fcData, S("K05"), S("dVal"), 10, 10, 1, m->dVal, S("Data de validade"));
    }
    Gerador.wCampo(fcDecimal2, S("K06"), S("vPMC"), 0, 15, 1, double(m->vPMC), S("Preço Máximo ao Consumidor"));
    Gerador.wGrupo(QStringLiteral("/med"));
  }
  // The limit follows the layout: a single med per item from 4.00 on, where the lots have moved to
  // rastro, against 500 when each lot needed a med of its own.
  AlertaMaximo(S("K01"), S("med"), S("Numero do item"), lista.Count(), v400 ? 1 : 500);
}

// Writes one arma group per weapon, so a product sold with three weapons gives three groups, each
// with its own serial and barrel numbers.
void TNFeW::GerarArma(int i) {
  const TarmaCollection& lista = NFe->det.GetItem(i)->prod.arma;
  for (const TarmaCollectionItem* a : lista) {
    Gerador.wGrupo(QStringLiteral("arma"), S("L01"));
    Gerador.wCampo(fcTexto, S("L02"), S("tpArma"), 1, 1, 1, TipoArmaToStr(a->tpArma),
                   S("Indicador do tipo de arma de fogo"));
    Gerador.wCampo(fcTexto, S("L03"), S("nSerie"), 1, 15, 1, a->nSerie, S("Número de série"));
    Gerador.wCampo(fcTexto, S("L04"), S("nCano"), 1, 15, 1, a->nCano, S("Numero de série do cano"));
    Gerador.wCampo(fcTexto, S("L05"), S("descr"), 1, 256, 1, a->descr, S("Descrição completa"));
    Gerador.wGrupo(QStringLiteral("/arma"));
  }
  AlertaMaximo(S("L01"), S("arma"), S("Numero do item"), lista.Count(), 500);
}

// Writes the fuel group. Two choices shape it: the layout, which selects the descriptive fields,
// and whether old ICMS amounts are present, which selects the ending of the group.
void TNFeW::GerarComb(int i) {
  const TComb& c = NFe->det.GetItem(i)->prod.comb;
  // The ANP product code marks the item as fuel; without a positive one nothing is written, even
  // if other fuel fields are filled.
  if (c.cProdANP <= 0) return;
  const double versao = NFe->infNFe.GetVersao();
  Gerador.wGrupo(QStringLiteral("comb"), S("L01"));
  Gerador.wCampo(fcInteiro, S("L102"), S("cProdANP"), 9, 9, 1, c.cProdANP, S("Código do produto ANP"));
  if (versao >= 4.00) {
    Gerador.wCampo(fcTexto, S("LA03"), S("descANP"), 2, 95, 1, c.descANP, S("Descrição do produto conforme ANP"));
    // The GLP percentages and the starting value are written for this one product code only. For
    // other codes pGLP, pGNn, pGNi and vPart are ignored even when set.
    if (c.cProdANP == 210203001) {
      // A percentage of exactly 100 is written with two places; any other with four.
      auto percentual = [this](const char* id, const char* tag, Currency valor, const char* desc) {
        if (double(valor) == 100) Gerador.wCampo(fcDecimal2, S(id), S(tag), 1, 7, 0, double(valor), S(desc));
        else Gerador.wCampo(fcDecimal4, S(id), S(tag), 1, 7, 1, double(valor), S(desc));
      };
      percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
      percentual("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
      percentual("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
      Gerador.wCampo(fcDecimal2, S("LA03d"), S("vPart"), 1, 15, 1, double(c.vPart), S("Valor de partida"));
    }
  } else {
    Gerador.wCampo(fcDecimal4, S("L102a"), S("pMixGN"), 0, 6, 0, double(c.pMixGN), S("Percentual de Gás Natural"));
  }
  if (!Aparar(c.CODIF).isEmpty())
    Gerador.wCampo(fcDigitos, S("L103"), S("CODIF"), 0, 21, 1, c.CODIF, S("Código de autorização / registro do CODIF"));
  // Zero is filtered out here, so the field can be passed with 1 occurrence and is absent when no
  // temperature-adjusted quantity was given.
  if (double(c.qTemp) != 0)
    Gerador.wCampo(fcDecimal4, S("L104"), S("qTemp"), 1, 16, 1, double(c.qTemp),
                   S("Quantidade de combustível faturada à temperatura ambiente."));
  // True when at least one of the eight amounts of the old ICMS groups is positive.
  // ICMSCons.UFCons is not part of the test, so a state alone does not select the old layout.
  const bool valoresAntigos = c.ICMSComb.vBCICMS > 0 || c.ICMSComb.vICMS > 0 || c.ICMSComb.vBCICMSST > 0 ||
                              c.ICMSComb.vICMSST > 0 || c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0 ||
                              c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0;
  // The old ending needs both a versao below 2.00 and an old amount. With 1.10 and vICMS of 50 the
  // ICMS groups are written; with 1.10 and all eight at zero, UFCons goes directly into comb. With
  // 4.00 the first branch is taken and the old amounts are not written.
  if (versao >= 2.00 || !valoresAntigos) {
    Gerador.wCampo(fcTexto, S("L120"), S("UFCons"), 2, 2, 1, c.UFCons, S("Sigla da UF de consumo"));
    if (!ValidarUF(c.UFCons)) Gerador.wAlerta(S("L120"), S("UFcons"), S("Sigla da UF de consumo"), kMsgInvalido);
    GerarCIDE(i);
    // GerarEncerrante has no test of its own, so the condition has to stay at the call: without
    // it, fuel sold without a pump nozzle would get a group of zeros.
    if (c.encerrante.nBico > 0) GerarEncerrante(i);
  } else {
    // The second branch does not write comb.UFCons: the state of consumption comes from
    // ICMSCons.UFCons, inside the group of that name.
    GerarCIDE(i);
    GerarICMSComb(i);
    GerarICMSInter(i);
    GerarICMSCons(i);
  }
  Gerador.wGrupo(QStringLiteral("/comb"));
}

void TNFeW::GerarCIDE(int i) {
  const TCIDE& c = NFe->det.GetItem(i)->prod.comb.CIDE;
  // One positive value is enough to write the group, and then all three fields go out, including
  // those that are zero.
  if (!(c.qBCProd > 0 || c.vAliqProd > 0 || c.vCIDE > 0)) return;
  Gerador.wGrupo(QStringLiteral("CIDE"), S("L105"));
  Gerador.wCampo(fcDecimal4, S("L106"), S("qBCProd"), 1, 16, 1, double(c.qBCProd), S("BC da CIDE"));
  Gerador.wCampo(fcDecimal4, S("L107"), S("vAliqProd"), 1, 15, 1, double(c.vAliqProd),
                 S("Valor da alíquota (em reais)"));
  Gerador.wCampo(fcDecimal2, S("L108"), S("vCIDE"), 1, 15, 1, double(c.vCIDE), S("Valor da CIDE"));
  Gerador.wGrupo(QStringLiteral("/CIDE"));
}

void TNFeW::GerarEncerrante(int i) {
  const Tencerrante& e = NFe->det.GetItem(i)->prod.comb.encerrante;
  Gerador.wGrupo(QStringLiteral("encerrante"), S("LA11"));
  Gerador.wCampo(fcInteiro, S("LA12"), S("nBico"), 1, 3, 1, e.nBico, S("Número de identificação do bico"));
  Gerador.wCampo(fcInteiro, S("LA13"), S("nBomba"), 1, 3, 0, e.nBomba, S("Número de identificação da bomba"));
  Gerador.wCampo(fcInteiro, S("LA14"), S("nTanque"), 1, 3, 1, e.nTanque, S("Número de identificação do tanque"));
  Gerador.wCampo(fcDecimal3, S("LA15"), S("vEncIni"), 1, 15, 1, double(e.vEncIni),
                 S("Valor do Encerrante no início do abastecimento"));
  Gerador.wCampo(fcDecimal3, S("LA16"), S("vEncFin"), 1, 15, 1, double(e.vEncFin),
                 S("Valor do Encerrante no final do abastecimento"));
  Gerador.wGrupo(QStringLiteral("/encerrante"));
}

// Writes its four amounts without a test. GerarComb calls it when any of the eight old amounts is
// positive, so if only an ICMSCons amount is set this group still goes out, with zeros.
void TNFeW::GerarICMSComb(int i) {
  const TICMSComb& c = NFe->det.GetItem(i)->prod.comb.ICMSComb;
  Gerador.wGrupo(QStringLiteral("ICMSComb"), S("L109"));
  Gerador.wCampo(fcDecimal2, S("L110"), S("vBCICMS"), 1, 15, 1, double(c.vBCICMS), S("BC do ICMS"));
  Gerador.wCampo(fcDecimal2, S("L111"), S("vICMS"), 1, 15, 1, double(c.vICMS), S("Valor do ICMS"));
  Gerador.wCampo(fcDecimal2, S("L112"), S("vBCICMSST"), 1, 15, 1, double(c.vBCICMSST), S("BC do ICMS ST retido"));
  Gerador.wCampo(fcDecimal2, S("L113"), S("vICMSST"), 1, 15, 1, double(c.vICMSST),
                 S("Valor do ICMS Substituição Tributaria"));
  Gerador.wGrupo(QStringLiteral("/ICMSComb"));
}

void TNFeW::GerarICMSInter(int i) {
  const TICMSInter& c = NFe->det.GetItem(i)->prod.comb.ICMSInter;
  // Unlike ICMSComb, this group is left out when neither of its amounts is positive, as in a sale
  // that does not involve a destination state.
  if (!(c.vBCICMSSTDest > 0 || c.vICMSSTDest > 0)) return;
  Gerador.wGrupo(QStringLiteral("ICMSInter"), S("L114"));
  Gerador.wCampo(fcDecimal2, S("L115"), S("vBCICMSSTDest"), 1, 15, 1, double(c.vBCICMSSTDest),
                 S("BC do ICMS ST da UF de destino"));
  Gerador.wCampo(fcDecimal2, S("L116"), S("vICMSSTDest"), 1, 15, 1, double(c.vICMSSTDest),
                 S("Valor do ICMS Substituição Tributaria da UF de Destino"));
  Gerador.wGrupo(QStringLiteral("/ICMSInter"));
}

void TNFeW::GerarICMSCons(int i) {
  const TICMSCons& c = NFe->det.GetItem(i)->prod.comb.ICMSCons;
  // A filled UFCons is enough to write this group, even with both amounts at zero. That matters
  // only once GerarComb has chosen the old ending because of some other amount.
  if (!(c.vBCICMSSTCons > 0 || c.vICMSSTCons > 0 || !Aparar(c.UFCons).isEmpty())) return;
  Gerador.wGrupo(QStringLiteral("ICMSCons"), S("L117"));
  Gerador.wCampo(fcDecimal2, S("L118"), S("vBCICMSSTCons"), 1, 15, 1, double(c.vBCICMSSTCons),
                 S("Valor do ICMS ST da UF de consumo"));
  Gerador.wCampo(fcDecimal2, S("L119"), S("vICMSSTCons"), 1, 15, 1, double(c.vICMSSTCons),
                 S("Valor do ICMS Substituição Tributaria da UF de Consumo"));
  Gerador.wCampo(fcTexto, S("L120"), S("UFCons"), 2, 2, 1, c.UFCons, S("Sigla da UF de consumo"));
  if (!ValidarUF(c.UFCons)) Gerador.wAlerta(S("L120"), S("UFcons"), S("Sigla da UF de consumo"), kMsgInvalido);
  Gerador.wGrupo(QStringLiteral("/ICMSCons"));
}

// Writes the taxes of item i. An item is taxed either as a service (ISSQN) or as goods (ICMS and
// II), never both; PIS and COFINS, with their ST forms, are called for either kind.
void TNFeW::GerarImposto(int i) {
  const TImposto& imp = NFe->det.GetItem(i)->imposto;
  const double versao = NFe->infNFe.GetVersao();
  Gerador.wGrupo(QStringLiteral("imposto"), S("M01"));
  Gerador.wCampo(fcDecimal2, S("M02"), S("vTotTrib"), 1, 15, 0, double(imp.vTotTrib),
                 S("Valor Aproximado Total de Tributos"));
  // A service is recognised by its ISSQN tax situation or, only above 3.00, by a filled service
  // list code. With cSitTrib empty and cListServ filled, 3.10 gives a service, while exactly 3.00
  // gives goods.
  const bool servico = imp.ISSQN.cSitTrib != stiVazio || (versao > 3.00 && !imp.ISSQN.cListServ.isEmpty());
  if (servico) {
    // IPI accompanies a service from 3.00 on, this time with 3.00 included, and goes before ISSQN.
    // For goods it sits between ICMS and II in all layouts.
    if (versao >= 3.00) GerarIPI(i);
    GerarISSQN(i);
  } else {
    GerarICMS(i);
    GerarIPI(i);
    GerarII(i);
  }
  GerarPIS(i);
  GerarPISST(i);
  GerarCOFINS(i);
  GerarCOFINSST(i);
  // The interstate sharing group is written only when a sharing percentage was set. It comes last
  // in imposto, after COFINSST, and the other amounts in ICMSUFDest do not bring it in by
  // themselves.
  if (imp.ICMSUFDest.pICMSInterPart > 0) GerarICMSUFDest(i);
  Gerador.wGrupo(QStringLiteral("/imposto"));
}
