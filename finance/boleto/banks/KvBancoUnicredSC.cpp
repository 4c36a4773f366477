/*
 * Supplies what slips issued through bank 237 need beyond the inherited class: the identity and
 * field widths, the free field of the barcode, the document kind codes and the 400-position
 * detail. The own number width set on construction feeds the free field, and the carteira key
 * comes from the inherited ChaveCarteira. The detail asks EspecieDocToCodigo for the kind and
 * inherited helpers for the own number, occurrence and instructions, then appends itself and, when
 * there is one, a message record to the same list.
 */
#include "finance/boleto/banks/KvBancoUnicredSC.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"

namespace kvboleto {

TKvBancoUnicredSC::TKvBancoUnicredSC(TKvBanco* AOwner) : TKvBancoUnicredRS(AOwner) {
  Digito = 2;
  Nome = QStringLiteral("BRADESCO");
  Numero = 237;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
  IdentificadorSistema = QStringLiteral("MX");
  MultiplicadorFinal = 7;
}

// The parts are 4, 2, 11 and 7 digits and a closing 0, which makes the 25 positions of the free
// field. The account keeps its last seven digits, so 12345678 goes in as 2345678 and the length
// holds.
QString TKvBancoUnicredSC::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  return PreencheEsquerda(SoDigitos(c.Agencia()), 4) + ChaveCarteira(Titulo) +
         PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum) +
         PreencheEsquerda(SoDigitos(c.Conta()), 7).right(7) + u'0';
}

QString TKvBancoUnicredSC::EspecieDocToCodigo(const TKvTitulo& Titulo) {
  // Compared as written: "dm" is no kind and goes as it is.
  static const struct {
    const char* especie;
    const char* codigo;
  } especiesUnicredSC[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
                           {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
  // Spaces around the kind do not count in the comparison, so " DM " still finds 01.
  const QString e = Titulo.EspecieDoc.trimmed();
  for (const auto& p : especiesUnicredSC)
    if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
  // Any other kind goes as it is, in the two positions the detail has for it.
  if (e.size() > 2) RecusaValor(Titulo, QStringLiteral("a espécie do documento"), e);
  return Titulo.EspecieDoc;
}

void TKvBancoUnicredSC::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  QString nossoNumero, digito;
  DefineNossoNumeroEDigito(nossoNumero, digito, Titulo);
  // The fine travels as a percentage with two implied decimals: taking 2.5% of 100 in cents gives
  // 250, written 0250. Without a fine, position 66 is 0 and the rate is zero.
  const bool multa = Titulo.PercentualMulta > 0;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 20)
      .L(21, 21, QStringLiteral("0"))
      .L(22, 24, QStringLiteral("009"))
      .L(25, 25, QStringLiteral("0"))
      .N(26, 29, SemZerosEsquerda(SoDigitos(c.Agencia())), QStringLiteral("a agência"))
      .N(30, 36, SemZerosEsquerda(SoDigitos(c.Conta())), QStringLiteral("a conta"))
      .Digito(37, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 65, QStringLiteral("000"))
      .L(66, 66, multa ? QStringLiteral("2") : QStringLiteral("0"))
      .Centavos(67, 70, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0,
                QStringLiteral("o percentual da multa"))
      .N(71, 81, nossoNumero, QStringLiteral("o nosso número"))
      .N(82, 82, digito, QStringLiteral("o dígito do nosso número"))
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .L(93, 93, QStringLiteral("2"))
      .Brancos(94, 105)
      .L(106, 106, QStringLiteral("2"))
      .Brancos(107, 108)
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("000"))
      .L(143, 147, QStringLiteral("00000"))
      .A(148, 149, EspecieDocToCodigo(Titulo))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 160, DefineInstrucoes400(Titulo), QStringLiteral("as instruções"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 326, Titulo.Mensagem.value(0))
      .A(327, 334, s.CEP)
      .A(335, 354, s.Bairro)
      .A(355, 392, s.Cidade)
      .A(393, 394, s.UF)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // The record took its number from Remessa.size() + 1 before joining the list. It must be
  // appended before the message record is built, so that the size passed on already counts it:
  // with only a header in the list, the detail is number 2 and the message call receives 2.
  Remessa.append(MaiusculasAZ(r.Texto()));
  const QString mensagem = GerarRegistroMensagem400(Titulo, int(Remessa.size()));
  if (!mensagem.isEmpty()) Remessa.append(MaiusculasAZ(mensagem));
}

}  // namespace kvboleto
