/*
 * Builds supplier notes as XML text from two plain structs and sets up the shop that receives
 * them. A NotaXml with its ItemXml lines goes through infNFeXml, which works out the taxes and
 * totals, then through nfeAssinada, which wraps and signs the text; nfeProc puts those signed
 * bytes and a protocol in one envelope. The access key is derived from the note on every call, so
 * a test that changes the issuer or number must take chaveXml again before calling nfeProc. Only
 * the fixture touches the database and the settings file.
 */
#pragma once
// Supplier NF-e fixtures for the purchase entry: notes written here in the shapes
// other issuers produce, signed at test time with the test certificates (the
// supplier "OUTRA EMPRESA LTDA" 11.444.777/0001-61 of semsan.pfx, a person with a
// CPF of cpf.pfx, the shop's own certificate for an import), optionally with the
// authority's protocol.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "db/FusoDaLoja.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/KvAssinador.h"
#include "platform/KvIniMemoria.h"
#include "platform/KvCertificado.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest::entrada {

// One product line. The defaults give 2 x 10.00 = 20.00 with 18% ICMS, that is 3.60 of tax.
struct ItemXml {
  QString cProd = QStringLiteral("0001"), cEAN = QStringLiteral("SEM GTIN"), xProd = QStringLiteral("Refrigerante 2L");
  QString NCM = QStringLiteral("22021000"), CFOP = QStringLiteral("5102"), uCom = QStringLiteral("UN");
  double qCom = 2, vUnCom = 10, vDesc = 0, vFrete = 0;
  double pICMS = 18, vBC = -1, pMVAST = 0;  // vBC -1: the product's value
  // When set it wins over pMVAST, and the item adds nothing to the note's ICMS base and value.
  QString CSOSN;  // a Simples Nacional item (ICMSSN102) when set
  QString infAdProd;
  double vProd() const { return qCom * vUnCom; }
};

struct NotaXml {
  // A CPF that is not empty replaces the CNPJ in the key, in the emit group and in the choice of
  // certificate.
  QString emitCnpj = QStringLiteral("11444777000161"), emitCpf;
  // A null xFant leaves the element out, while an empty but not null one writes it empty.
  QString xNome = QStringLiteral("Outra Empresa Ltda"), xFant = QStringLiteral("OUTRA");
  QString destCnpj = QStringLiteral("11222333000181"), destNome = QStringLiteral("Mercearia Boa Vista Ltda");
  QString natOp = QStringLiteral("VENDA");
  int nNF = 123;
  std::vector<ItemXml> itens{ItemXml()};
  // Due date, written as given, and value of each instalment; the values are not checked against
  // the note's total.
  std::vector<std::pair<QString, double>> dups;
  QString infCpl = QStringLiteral("Pedido 77");
  QString extraTotal;  // text put inside <total> before ICMSTot (a comment, say)
};

// Always a decimal point and never an exponent, whatever the locale, as the XML needs.
inline QString numXml(double v, int casas = 2) { return QString::number(v, 'f', casas); }

// The 43 digits of a key with its check digit (modulo 11) after them.
inline QString comDigitoChave(const QString& c) {
  // Weights run 2 to 9 from the rightmost digit and start again at 2. For "12" the sum is 2x2 +
  // 1x3 = 7, the digit is 11 - 7 = 4 and the result "124".
  int soma = 0, peso = 2;
  for (int i = c.size() - 1; i >= 0; --i) {
    soma += c[i].digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  // A remainder of 0 or 1 would give 11 or 10, which is not one digit, so both become 0.
  const int dv = 11 - soma % 11;
  return c + QString::number(dv >= 10 ? 0 : dv);
}

// The pieces add up to 43 digits: 6 + 14 + 5 + 9 + 1 + 8. The number is padded to nine places, 123
// becoming 000000123; a longer one would break the key's length.
inline QString chaveXml(const NotaXml& n) {
  // A CPF has 11 digits, so it gets three zeros on the left to fill the CNPJ's 14 places.
  const QString doc = (n.emitCpf.isEmpty() ? n.emitCnpj : n.emitCpf).rightJustified(14, u'0');
  return comDigitoChave(QStringLiteral("352612") + doc + QStringLiteral("55001") +
                        QStringLiteral("%1").arg(n.nNF, 9, 10, QChar(u'0')) + QStringLiteral("1") +
                        QStringLiteral("12345678"));
}

// The same address serves issuer and recipient; the one argument fills both the opening and the
// closing tag.
inline QString enderecoXml(const char* grupo) {
  return QStringLiteral("<%1><xLgr>Rua do Porto</xLgr><nro>12</nro><xBairro>Centro</xBairro><cMun>3550308</cMun>"
                        "<xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01003000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
                        "<fone>1144440000</fone></%1>")
      .arg(QLatin1String(grupo));
}

// The infNFe of the note, without blanks between elements.
inline QString infNFeXml(const NotaXml& n) {
  // Computed once, so the Id and the cDV below agree. The state, month, model, series and cNF
  // written in ide repeat constants of chaveXml: change them in both places.
  const QString chave = chaveXml(n);
  QString x = QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe%1\">").arg(chave);
  x += QStringLiteral("<ide><cUF>35</cUF><cNF>12345678</cNF><natOp>%1</natOp><mod>55</mod><serie>1</serie>"
                      "<nNF>%2</nNF><dhEmi>2026-12-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                      "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%3</cDV><tpAmb>2</tpAmb>"
                      "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>0</indPres><procEmi>0</procEmi>"
                      "<verProc>Fornecedor 1.0</verProc></ide>")
           .arg(n.natOp)
           .arg(n.nNF)
           .arg(chave.right(1));
  // Texts go in without escaping, so a name holding & or < must already come as XML.
  x += QStringLiteral("<emit>") +
       (n.emitCpf.isEmpty() ? QStringLiteral("<CNPJ>%1</CNPJ>").arg(n.emitCnpj)
                            : QStringLiteral("<CPF>%1</CPF>").arg(n.emitCpf)) +
       QStringLiteral("<xNome>%1</xNome>").arg(n.xNome) +
       (n.xFant.isNull() ? QString() : QStringLiteral("<xFant>%1</xFant>").arg(n.xFant)) + enderecoXml("enderEmit") +
       QStringLiteral("<IE>110042490114</IE><CRT>3</CRT></emit>");
  x += QStringLiteral("<dest><CNPJ>%1</CNPJ><xNome>%2</xNome>").arg(n.destCnpj, n.destNome) + enderecoXml("enderDest") +
       QStringLiteral("<indIEDest>1</indIEDest><IE>110042490114</IE></dest>");
  double vProd = 0, vDesc = 0, vFrete = 0, vBC = 0, vICMS = 0, vST = 0, vBCST = 0;
  for (size_t i = 0; i < n.itens.size(); ++i) {
    const ItemXml& it = n.itens[i];
    // Any negative vBC takes the product's value, while 0 states a base of zero. Discount and
    // freight do not enter the base.
    const double bc = it.vBC < 0 ? it.vProd() : it.vBC;
    const double icms = bc * it.pICMS / 100;
    // The second arg call fills its eight texts in one pass, so a product name containing
    // something like %5 stays as it is.
    x += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd><NCM>%5</NCM>"
                        "<CFOP>%6</CFOP><uCom>%7</uCom><qCom>%8</qCom><vUnCom>%9</vUnCom>")
             .arg(i + 1)
             .arg(it.cProd, it.cEAN, it.xProd, it.NCM, it.CFOP, it.uCom, numXml(it.qCom, 4), numXml(it.vUnCom, 10));
    x += QStringLiteral("<vProd>%1</vProd><cEANTrib>%2</cEANTrib><uTrib>%3</uTrib><qTrib>%4</qTrib>"
                        "<vUnTrib>%5</vUnTrib>")
             .arg(numXml(it.vProd()), it.cEAN, it.uCom, numXml(it.qCom, 4), numXml(it.vUnCom, 10));
    // Freight and discount appear only when positive, and in this order, which the NF-e layout
    // fixes.
    if (it.vFrete > 0) x += QStringLiteral("<vFrete>%1</vFrete>").arg(numXml(it.vFrete));
    if (it.vDesc > 0) x += QStringLiteral("<vDesc>%1</vDesc>").arg(numXml(it.vDesc));
    x += QStringLiteral("<indTot>1</indTot></prod><imposto><ICMS>");
    if (!it.CSOSN.isEmpty()) {
      x += QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>%1</CSOSN></ICMSSN102>").arg(it.CSOSN);
    } else if (it.pMVAST > 0) {
      // Tax substitution at a fixed 18%, matching the pICMSST written below. With a base of 20.00,
      // 18% ICMS and pMVAST 50, the ST base is 30.00 and the ST value 5.40 - 3.60 = 1.80.
      const double bcst = bc * (1 + it.pMVAST / 100), st = bcst * 0.18 - icms;
      x += QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>%2</pICMS>"
                          "<vICMS>%3</vICMS><modBCST>4</modBCST><pMVAST>%4</pMVAST><vBCST>%5</vBCST>"
                          "<pICMSST>18.00</pICMSST><vICMSST>%6</vICMSST></ICMS10>")
               .arg(numXml(bc), numXml(it.pICMS), numXml(icms), numXml(it.pMVAST, 4), numXml(bcst), numXml(st));
      vBCST += bcst;
      vST += st;
    } else {
      x += QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>%2</pICMS>"
                          "<vICMS>%3</vICMS></ICMS00>")
               .arg(numXml(bc), numXml(it.pICMS), numXml(icms));
    }
    x += QStringLiteral("</ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT>"
                        "</COFINS></imposto>");
    if (!it.infAdProd.isEmpty()) x += QStringLiteral("<infAdProd>%1</infAdProd>").arg(it.infAdProd);
    x += QStringLiteral("</det>");
    // The sums keep unrounded values; rounding happens only when numXml writes them.
    vProd += it.vProd();
    vDesc += it.vDesc;
    vFrete += it.vFrete;
    // The ICMSSN102 group states no base or value, so such an item must stay out of these totals
    // too.
    if (it.CSOSN.isEmpty()) {
      vBC += bc;
      vICMS += icms;
    }
  }
  // The ST is charged on top of the products, the item's own ICMS is not: 20.00 with 1.80 of ST
  // gives 21.80.
  const double vNF = vProd - vDesc + vFrete + vST;
  // extraTotal is joined outside the arg call, so a percent sign in it is left alone.
  x += QStringLiteral("<total>") + n.extraTotal +
       QStringLiteral("<ICMSTot><vBC>%1</vBC><vICMS>%2</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                      "<vBCST>%3</vBCST><vST>%4</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                      "<vProd>%5</vProd><vFrete>%6</vFrete><vSeg>0.00</vSeg><vDesc>%7</vDesc><vII>0.00</vII>"
                      "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
                      "<vOutro>0.00</vOutro><vNF>%8</vNF></ICMSTot></total>")
           .arg(numXml(vBC), numXml(vICMS), numXml(vBCST), numXml(vST), numXml(vProd), numXml(vFrete), numXml(vDesc),
                numXml(vNF));
  x += QStringLiteral("<transp><modFrete>9</modFrete></transp>");
  // Without instalments the whole cobr group is left out; the payment below still states the full
  // total.
  if (!n.dups.empty()) {
    x += QStringLiteral("<cobr><fat><nFat>%1</nFat><vOrig>%2</vOrig><vDesc>0.00</vDesc><vLiq>%2</vLiq></fat>")
             .arg(n.nNF)
             .arg(numXml(vNF));
    for (size_t i = 0; i < n.dups.size(); ++i)
      x += QStringLiteral("<dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>%3</vDup></dup>")
               .arg(i + 1, 3, 10, QChar(u'0'))
               .arg(n.dups[i].first, numXml(n.dups[i].second));
    x += QStringLiteral("</cobr>");
  }
  x += QStringLiteral("<pag><detPag><tPag>15</tPag><vPag>%1</vPag></detPag></pag>").arg(numXml(vNF));
  x += QStringLiteral("<infAdic><infCpl>%1</infCpl></infAdic></infNFe>").arg(n.infCpl);
  return x;
}

inline kv::KvCertificado certificadoXml(const QString& pfx) {
  const auto& ct = kvtest::certificadosTeste();
  return kv::KvCertificado::deArquivoPfx(ct.arquivo(pfx), ct.senha);
}

// The certificate that signs a note of this issuer by default.
inline QString pfxDoEmitente(const NotaXml& n) {
  // Asked first, in line with chaveXml, where the CPF also wins over the CNPJ.
  if (!n.emitCpf.isEmpty()) return QStringLiteral("cpf.pfx");
  return n.emitCnpj.startsWith(QLatin1String("11222333")) ? QStringLiteral("cliente.pfx") : QStringLiteral("semsan.pfx");
}

// The bare note signed: <NFe xmlns=...><infNFe/><Signature/></NFe>.
inline QByteArray nfeAssinada(const NotaXml& n, QString pfx = QString()) {
  // Passing a pfx signs with a certificate other than the issuer's default one.
  if (pfx.isEmpty()) pfx = pfxDoEmitente(n);
  // The namespace stands on NFe and reaches infNFe by inheritance. It must be there before
  // signing, because the canonical form that is digested includes it.
  const QByteArray nfe = (QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + infNFeXml(n) +
                          QStringLiteral("</NFe>"))
                             .toUtf8();
  return kv::assinaXml(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"), certificadoXml(pfx));
}

// The digest is a fixed text, not the note's own, and the protocol number is the same for every
// key.
inline QByteArray protocoloXml(const QString& chave) {
  return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                        "<chNFe>%1</chNFe><dhRecbto>2026-12-10T10:01:00-03:00</dhRecbto><nProt>135260000000001</nProt>"
                        "<digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                        "</protNFe>")
      .arg(chave)
      .toUtf8();
}

// The processed note: nfeProc around the signed NFe and its protocol.
inline QByteArray nfeProc(const QByteArray& nfeAssinada, const QString& chave, const QByteArray& entre = QByteArray()) {
  QByteArray nfe = nfeAssinada;
  // An XML declaration may stand only at the very start of a document, so it is cut before the
  // note goes inside nfeProc.
  if (nfe.startsWith("<?xml")) nfe = nfe.mid(nfe.indexOf("?>") + 2);
  // entre, blanks for example, falls only outside the NFe element, so the signed content stays as
  // it was.
  return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + entre + nfe + entre +
         protocoloXml(chave) + entre + "</nfeProc>";
}

// The shop of the NFC-e tests (company LOJA, its products, the test authority)
// ready for purchases: no supplier, no stock, the purchase counter at zero, the
// stock directions of the types, and the chain of the suppliers' certificates
// named in the settings.
class CenarioEntrada : public ::testing::Test, public kvtest::nfce::CenarioNFCe {
protected:
  void SetUp() override {
    // Skipping here returns before the database is touched, and the test body does not run.
    if (kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")).isEmpty())
      GTEST_SKIP() << "shared schemas missing";
    QString erro;
    ASSERT_TRUE(prepara(&erro)) << erro.toStdString();
    p.executa("delete from fornec");
    p.executa("update estoque set saldo=0,precocompra=0,precovenda=5");
    p.executa("update contador set Compra=0");
    TKvIniMemoria ini;
    // Read before it is written back, so the other settings in the file are kept.
    ini.LeArquivo(ArquivoIniPrograma());
    ini.WriteString(QStringLiteral("nfecaptura"), QStringLiteral("CadeiaIcpBrasil"), kvtest::certificadosTeste().ca());
    ini.GravaArquivo(ArquivoIniPrograma());
  }
  // GoogleTest calls this even after SetUp skipped or failed, so encerra can run without a
  // completed prepara.
  void TearDown() override { encerra(); }

  // Both guards are built in this order before SetUp and destroyed in reverse after TearDown, so
  // they cover prepara and encerra.
  kvtest::GuardaLogin login_;
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

}  // namespace kvtest::entrada
