/*
 * Adapts TKvUniprime to bank 084 by replacing the CNAB 400 detail and the return readers. The
 * detail keeps the base class's own number, movement codes and message record but lays out several
 * fields differently. Returns go to the generic readers of TKvBancoClass, and the 400 one needs
 * the beneficiary's code swapped for the agreement while it runs.
 */
#include "finance/boleto/banks/KvUniprimeNortePR.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

qint64 numeroNortePR(const QString& Texto) {
  qint64 n = 0;
  // Leading zeros and punctuation disappear, so a longer stored text can still fit its field; a
  // text without a readable number gives 0.
  return LeInteiro(SoDigitos(Texto), n) ? n : 0;
}

}  // namespace

// The base constructor has already set the name and the field sizes, which stay; only the bank's
// number and its digit are replaced. The inherited header takes its number from Numero and so
// writes 084.
TKvUniprimeNortePR::TKvUniprimeNortePR(TKvBanco* AOwner) : TKvUniprime(AOwner) {
  Numero = 84;
  Digito = 1;
}

// Needs the header already in the list, as the sequence numbers come from its size.
void TKvUniprimeNortePR::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  QString nosso, digito;
  NossoNumeroRegistro(Titulo, nosso, digito);
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Differs from the base detail in several places: 83-92, 140-147 and 193-205 are blank, and
  // 157-160 is a fixed "0000", so neither protest days nor instructions are sent. District, city
  // and state have their own fields at 335-394, where the base class puts the first message line.
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 20)
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, numeroNortePR(Titulo.Carteira().trimmed()), QStringLiteral("a carteira"))
      .N(25, 29, numeroNortePR(c.Agencia()), QStringLiteral("a agência"))
      .N(30, 36, numeroNortePR(c.Conta()), QStringLiteral("a conta"))
      .Digito(37, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 65, QStringLiteral("084"))
      .L(66, 66, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
      .N(67, 70, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("o percentual da multa"))
      .N(71, 81, nosso, QStringLiteral("o nosso número"))
      .Digito(82, digito, QStringLiteral("o dígito do nosso número"))
      .Brancos(83, 92)
      .L(93, 93, c.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2"))
      .Brancos(94, 108)
      .L(109, 110, CodigoRemessaUniprime(Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Brancos(140, 147)
      .A(148, 149, cnab::EspecieNoCampo(r, 148, EspecieUniprime(Titulo.EspecieDoc)))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .L(157, 160, QStringLiteral("0000"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Brancos(193, 205)
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, TipoSacadoToCodigo(Titulo))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, QStringList{s.Logradouro, s.Numero, s.Complemento}.join(u' '))
      .Brancos(315, 326)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 354, s.Bairro)
      .A(355, 392, s.Cidade)
      .A(393, 394, s.UF)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const QString detalhe = MaiusculasAZ(r.Texto());
  // Takes the number after the detail's, counted before anything is added: with five records in
  // the list the detail is 6 and the message 7.
  const QString msg = RegistroMensagem(Titulo, nosso, digito, int(Remessa.size()) + 2);
  Remessa.append(detalhe);
  if (!msg.isEmpty()) Remessa.append(msg);
}

void TKvUniprimeNortePR::LerRetorno400(const QStringList& Linhas) {
  // The generic reader compares the file's company code with the agreement here: the
  // beneficiary's code stands in for it while the reader runs.
  TKvCedente& c = Cedente();
  // A copy, not a reference: the field itself is overwritten in both paths below, and this is what
  // puts the beneficiary's own code back.
  const QString codigo = c.CodigoCedente;
  if (Boleto().LeCedenteRetorno) {
    // The file's company code is its agreement: the beneficiary takes it as his
    // agreement, where it is held against the account's, and keeps his own code.
    TKvBancoClass::LerRetorno400(Linhas);
    // The order matters: the agreement takes the code just read from the file before the next line
    // replaces it with the saved one.
    c.Convenio = c.CodigoCedente;
    c.CodigoCedente = codigo;
    return;
  }
  // Set up before the swap, so the code is restored on leaving the method, also when the reader
  // refuses the file with an exception. With code 123 and agreement 456, the reader compares the
  // file with 456 and the beneficiary ends with 123 again.
  RestauraAoSair volta([&c, codigo] { c.CodigoCedente = codigo; });
  c.CodigoCedente = c.Convenio;
  TKvBancoClass::LerRetorno400(Linhas);
}

// Goes past the reader of TKvUniprime to the generic one. BeneficiarioRetorno240 below makes the
// same jump, so that the declared fields belong to the reader in use; change both together.
void TKvUniprimeNortePR::LerRetorno240(const QStringList& Linhas) { TKvBancoClass::LerRetorno240(Linhas); }

QString TKvUniprimeNortePR::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // Same shared texts as the base class, under this bank's own variant.
  return MotivoRejeicaoCompartilhado(Tipo, Codigo, TVarianteMotivos::UniprimeNortePR);
}

// The generic reader's fields.
QList<TKvBancoClass::CampoBeneficiario240> TKvUniprimeNortePR::BeneficiarioRetorno240(const QString& HeaderArquivo) {
  return TKvBancoClass::BeneficiarioRetorno240(HeaderArquivo);
}

}  // namespace kvboleto
