/*
 * Computes the own number digit and barcode of bank 756, writes its CNAB 400 and CNAB 240
 * remittances and reads both kinds of return file back into the slip's titles. The tables at the
 * top translate between bank codes, occurrence kinds and texts, with separate tables for reading
 * and writing. In the 240 layout the header, title and trailer methods must run in that order,
 * because they share the lot counters: the header clears them, each title adds to them, and the
 * trailer writes and clears them. The readers check that the file belongs to the bank before they
 * replace the list of titles.
 */
#include "finance/boleto/banks/KvBancoob.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

using CodigoSicoob = cnab::CodigoTipo;
using TextoSicoob = cnab::TextoCodigo;

// Return code to kind, both layouts.
const CodigoSicoob kOcorrenciasSicoob[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {99, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {21, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {98, toRetornoProtestado},
};

// Kind to return code; a kind without a row is "02".
const CodigoSicoob kCodigosSicoob[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {30, toRetornoAlteracaoDadosRejeitados},
    {25, toRetornoBaixaPorProtesto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {7, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {27, toRetornoDadosAlterados},
    {98, toRetornoDebitoCustasAntecipadas},
    {20, toRetornoDebitoEmConta},
    {28, toRetornoDebitoTarifas},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {22, toRetornoEnderecoSacadoAlterado},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {26, toRetornoInstrucaoRejeitada},
    {6, toRetornoLiquidado},
    {15, toRetornoLiquidadoEmCartorio},
    {21, toRetornoNomeSacadoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {3, toRetornoRegistroRecusado},
    {11, toRetornoTituloEmSer},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {14, toRetornoVencimentoAlterado},
};

// Texts by the code that TipoOcorrenciaToCod yields, not by the code read from a file. Code 7 can
// come out of the kind table but has no row here, so its description is empty.
const TextoSicoob kDescricoesSicoob[] = {
    {2, u"02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    {3, u"03-COMANDO RECUSADO"},
    {4, u"04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
    {5, u"05-LIQUIDAÇÃO SEM REGISTRO"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {9, u"09-BAIXA DE TÍTULO"},
    {10, u"10-BAIXA SOLICITADA"},
    {11, u"11-TÍTULOS EM SER"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-ALTERAÇÃO DE VENCIMENTO"},
    {15, u"15-LIQUIDAÇÃO EM CARTÓRIO"},
    {19, u"19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
    {20, u"20-DÉBITO EM CONTA"},
    {21, u"21-ALTERAÇÃO DE NOME DO SACADO"},
    {22, u"22-ALTERAÇÃO DE ENDEREÇO SACADO"},
    {23, u"23-ENCAMINHADO A PROTESTO"},
    {24, u"24-SUSTAR PROTESTO"},
    {25, u"25-BAIXADO E PROTESTADO"},
    {26, u"26-INSTRUÇÃO REJEITADA"},
    {27, u"27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {28, u"28-DÉBITO DE TARIFAS/CUSTAS"},
    {30, u"30-ALTERAÇÃO DADOS REJEITADA"},
    {48, u"48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
    {96, u"96-DESPESAS DE PROTESTO"},
    {97, u"97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
    {98, u"98-DESPESAS DE CUSTAS ANTECIPADAS"},
};

// Instruction codes of the CNAB 400 detail; read back, a code gives its first kind.
const CodigoSicoob kInstrucao400Sicoob[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarDadosPagador},
    {31, toRemessaOutrasOcorrencias},
    {31, toRemessaAlterarOutrosDados},
    {34, toRemessaBaixaPorPagtoDiretoCedente},
};

// Movement codes of the CNAB 240 segments.
const CodigoSicoob kMovimento240Sicoob[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {13, toRemessaDispensarJuros},
    {31, toRemessaOutrasOcorrencias},
    {31, toRemessaAlterarOutrosDados},
    {12, toRemessaAlterarJurosEMora},
    {14, toRemessaAlterarValorPercentualMulta},
    {15, toRemessaDispensarCobrancaDeMulta},
    {19, toRemessaAlterarPrazoLimiteDeRecebimento},
    {20, toRemessaDispensarPrazoLimiteDeRecebimento},
    {23, toRemessaAlterarDadosPagador},
};

// Reasons of the entries, refusals and instructions.
const TextoSicoob kMotivosRegistroSicoob[] = {
    {0, u"Outros Motivos"},
    {1, u"Código do Banco Inválido"},
    {2, u"Código do Registro Detalhe Inválido"},
    {3, u"Código do Segmento Inválido"},
    {4, u"Código de Movimento Não Permitido para Carteira"},
    {5, u"Código de Movimento Inválido"},
    {6, u"Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {7, u"Agência/Conta/DV Inválido"},
    {8, u"Nosso Número Inválido"},
    {9, u"Nosso Número Duplicado"},
    {10, u"Carteira Inválida"},
    {11, u"Forma de Cadastramento do Título Inválido"},
    {12, u"Tipo de Documento Inválido"},
    {13, u"Identificação da Emissão do Boleto de Pagamento Inválida"},
    {14, u"Identificação da Distribuição do Boleto de Pagamento Inválida"},
    {15, u"Características da Cobrança Incompatíveis"},
    {16, u"Data de Vencimento Inválida"},
    {17, u"Data de Vencimento Anterior a Data de Emissão"},
    {18, u"Vencimento Fora do Prazo de Operação"},
    {19, u"Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {20, u"Valor do Título Inválido"},
    {21, u"Espécie do Título Inválida"},
    {22, u"Espécie do Título Não Permitida para a Carteira"},
    {23, u"Aceite Inválido"},
    {24, u"Data da Emissão Inválida"},
    {25, u"Data da Emissão Posterior a Data de Entrada"},
    {26, u"Código de Juros de Mora Inválido"},
    {27, u"Valor/Taxa de Juros de Mora Inválido"},
    {28, u"Código do Desconto Inválido"},
    {29, u"Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, u"Desconto a Conceder Não Confere"},
    {31, u"Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, u"Valor do IOF Inválido"},
    {33, u"Valor do Abatimento Inválido"},
    {34, u"Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, u"Valor a Conceder Não Confere"},
    {36, u"Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, u"ódigo para Protesto Inválido"},
    {38, u"Prazo para Protesto Inválido"},
    {39, u"Pedido de Protesto Não Permitido para o Título"},
    {40, u"Título com Ordem de Protesto Emitida"},
    {41, u"Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {42, u"Código para Baixa/Devolução Inválido"},
    {43, u"Prazo para Baixa/Devolução Inválido"},
    {44, u"Código da Moeda Inválido"},
    {45, u"Nome do Pagador Não Informado"},
    {46, u"Tipo/Número de Inscrição do Pagador Inválidos"},
    {47, u"Endereço do Pagador Não Informado"},
    {48, u"CEP Inválido"},
    {49, u"CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, u"CEP Referente a um Banco Correspondente"},
    {51, u"CEP incompatível com a Unidade da Federação"},
    {52, u"Unidade da Federação Inválida"},
    {53, u"Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, u"Sacador/Avalista Não Informado"},
    {55, u"Nosso número no Banco Correspondente Não Informado"},
    {56, u"Código do Banco Correspondente Não Informado"},
    {57, u"Código da Multa Inválido"},
    {58, u"Data da Multa Inválida"},
    {59, u"Valor/Percentual da Multa Inválido"},
    {60, u"Movimento para Título Não Cadastrado"},
    {61, u"Alteração da Agência Cobradora/DV Inválida"},
    {62, u"Tipo de Impressão Inválido"},
    {63, u"Entrada para Título já Cadastrado"},
    {64, u"Número da Linha Inválido"},
    {65, u"Código do Banco para Débito Inválido"},
    {66, u"Agência/Conta/DV para Débito Inválido"},
    {67, u"Dados para Débito incompatível com a Identificação da Emissão do Boleto de Pagamento"},
    {68, u"Débito Automático Agendado"},
    {69, u"Débito Não Agendado - Erro nos Dados da Remessa"},
    {70, u"Débito Não Agendado - Pagador Não Consta do Cadastro de Autorizante"},
    {71, u"Débito Não Agendado - Beneficiário Não Autorizado pelo Pagador"},
    {72, u"Débito Não Agendado - Beneficiário Não Participa da Modalidade Débito Automático"},
    {73, u"Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {74, u"Débito Não Agendado - Data Vencimento Inválida"},
    {75, u"Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {76, u"Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {77, u"Transferência para Desconto Não Permitida para a Carteira do Título"},
    {78, u"Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {79, u"Data Juros de Mora Inválido"},
    {80, u"Data do Desconto Inválida"},
    {81, u"Tentativas de Débito Esgotadas - Baixado"},
    {82, u"Tentativas de Débito Esgotadas - Pendente"},
    {83, u"Limite Excedido"},
    {84, u"Número Autorização Inexistente"},
    {85, u"Título com Pagamento Vinculado"},
    {86, u"Seu Número Inválido"},
    {87, u"e-mail/SMS enviado"},
    {88, u"e-mail Lido"},
    {89, u"e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa "
         u"postal cheia"},
    {91, u"e-mail/número do celular do Pagador não informado"},
    {92, u"Pagador optante por Boleto de Pagamento Eletrônico - e-mail não enviado"},
    {93, u"Código para emissão de Boleto de Pagamento não permite envio de e-mail"},
    {94, u"Código da Carteira inválido para envio e-mail."},
    {95, u"Contrato não permite o envio de e-mail"},
    {96, u"Número de contrato inválido"},
    {97, u"Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {98, u"Rejeição de dispensa de prazo limite de recebimento"},
    {99, u"Rejeição da alteração do número do título dado pelo Beneficiário"},
    {101, u"Rejeição da alteração do número controle do participante"},
    {102, u"Rejeição da alteração dos dados do Pagador"},
    {103, u"Rejeição da alteração dos dados do Sacador/avalista"},
    {104, u"Pagador DDA"},
    {105, u"Registro Rejeitado – Título já Liquidado"},
    {106, u"Código do Convenente Inválido ou Encerrado"},
    {107, u"Título já se encontra na situação Pretendida"},
    {108, u"Valor do Abatimento inválido para cancelamento"},
    {109, u"Não autoriza pagamento parcial"},
    {201, u"Autoriza recebimento parcial"},
    {202, u"Valor Nominal do Título Conflitante"},
    {203, u"Tipo de Pagamento Inválido"},
    {204, u"Valor Máximo/Percentual Inválido"},
    {205, u"Valor Mínimo/Percentual Inválido"},
};

// Reasons of the write-offs and payments: how the title was settled.
const TextoSicoob kMotivosLiquidacaoSicoob[] = {
    {1, u"Por Saldo"},
    {2, u"Por Conta"},
    {3, u"Liquidação no Guichê de Caixa em Dinheiro"},
    {4, u"Compensação Eletrônica"},
    {5, u"Compensação Convencional"},
    {6, u"Por Meio Eletrônico"},
    {7, u"Após Feriado Local"},
    {8, u"Em Cartório"},
    {9, u"Comandada Banco"},
    {10, u"Comandada Cliente Arquivo"},
    {11, u"Comandada Cliente On-line"},
    {12, u"Decurso Prazo - Cliente"},
    {13, u"Decurso Prazo - Banco"},
    {14, u"Protestado"},
    {15, u"Título Excluído"},
    {30, u"Liquidação no Guichê de Caixa em Cheque"},
    {31, u"Liquidação em banco correspondente"},
    {32, u"Liquidação Terminal de Auto-Atendimento"},
    {33, u"Liquidação na Internet (Home banking)"},
    {34, u"Liquidado Office Banking"},
    {35, u"Liquidado Correspondente em Dinheiro"},
    {36, u"Liquidado Correspondente em Cheque"},
    {37, u"Liquidado por meio de Central de Atendimento (Telefone)"},
};

// Reasons of the tariff debits. The same number means something else in each of the three reason
// tables: 1 is an invalid bank code for a refused entry, "Por Saldo" for a payment and a statement
// tariff here, so a reason can't be read without its occurrence kind.
const TextoSicoob kMotivosTarifaSicoob[] = {
    {1, u"Tarifa de Extrato de Posição"},
    {2, u"Tarifa de Manutenção de Título Vencido"},
    {3, u"Tarifa de Sustação"},
    {4, u"Tarifa de Protesto"},
    {5, u"Tarifa de Outras Instruções"},
    {6, u"Tarifa de Outras Ocorrências"},
    {7, u"Tarifa de Envio de Duplicata ao Pagador"},
    {8, u"Custas de Protesto"},
    {9, u"Custas de Sustação de Protesto"},
    {10, u"Custas de Cartório Distribuidor"},
    {11, u"Custas de Edital"},
    {12, u"Tarifa Sobre Devolução de Título Vencido"},
    {13, u"Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, u"Tarifa Sobre Reapresentação Automática"},
    {15, u"Tarifa Sobre Rateio de Crédito"},
    {16, u"Tarifa Sobre Informações Via Fax"},
    {17, u"Tarifa Sobre Prorrogação de Vencimento"},
    {18, u"Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, u"Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, u"Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};

// Document kinds: the CNAB 400 code (others as they are) and the CNAB 240 code.
const cnab::EspecieCodigo kEspecies400Sicoob[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                  {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};

// The shared table is asked first, and only when it has no code does "BDP" become 32. Any other
// unknown kind ends as 99, so the two positions in segment P are filled without a refusal.
QString especie240Sicoob(const QString& Especie) {
  const QString c = cnab::CodigoEspecie240(Especie, 24);
  return !c.isEmpty() ? c : Especie == u"BDP" ? QStringLiteral("32") : QStringLiteral("99");
}

}  // namespace

// The two layout versions set here are written into the 240 headers in three positions, as 081 for
// the file and 040 for the lot. The own number width of 7 also decides how many digits
// LerRetorno400 keeps.
TKvBancoob::TKvBancoob(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 0;
  Nome = QStringLiteral("SICOOB");
  Numero = 756;
  TamanhoMaximoNossoNum = 7;
  TamanhoCarteira = 1;
  TamanhoConta = 12;
  // These are the same three interest codes, 0, 1 and 2, that segment P works out for a title
  // without a code of its own.
  CodigosMoraAceitos = QStringLiteral("012");
  LayoutVersaoArquivo = 81;
  LayoutVersaoLote = 40;
}

// The layout is not looked at: the class has writers for both, CNAB 400 and CNAB 240.
bool TKvBancoob::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// Modulo-11 digit over branch (4), beneficiary code (10) and own number (7), weighted 3, 1, 9, 7
// from the left. Branch 1234, code 56789 and number 123 give 123400000567890000123, whose weighted
// sum is 233; the remainder is 2 and the digit is 11 - 2 = 9.
QString TKvBancoob::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // The zero filling is part of the calculation, because it fixes which weight falls on which
  // digit. Code and number without their leading zeros would slide under other weights and give
  // another digit.
  const QString texto = PreencheEsquerda(c.Agencia(), 4) + PreencheEsquerda(c.CodigoCedente, 10) +
                        PreencheEsquerda(Titulo.NossoNumero().trimmed(), 7);
  static const int pesos[4] = {3, 1, 9, 7};
  int soma = 0;
  for (int i = 0; i < texto.size(); ++i) {
    const QChar ch = texto.at(i);
    // A hyphen, letter or space left inside one of the parts is refused. Otherwise its character
    // value minus that of 0 would enter the sum as a weight of its own and yield a digit that
    // looks valid.
    if (ch < u'0' || ch > u'9')
      throw EKvBoletoRecusa(QStringLiteral("Boleto %1: o %2 tem \"%3\" na agência, código do cedente e nosso número "
                                           "(\"%4\"): o dígito do nosso número só se calcula sobre dígitos")
                                .arg(Nome, Titulo.Identificacao(), QString(ch), texto));
    soma += (ch.unicode() - u'0') * pesos[i % 4];
  }
  // Remainders 0 and 1 give 11 and 10, which do not fit one position, so both become 0. The result
  // is one character from 0 to 9.
  const int d = 11 - soma % 11;
  return QString::number(d >= 10 ? 0 : d);
}

// The hyphen is for the printed form, such as 0000123-9. GerarRegistroTransacao240 calls this
// method too and takes the hyphen out again, so another separator here would have to be removed
// there as well.
QString TKvBancoob::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// The last character of the beneficiary code is shown as its digit: branch 3069 and code 56789
// print as 3069/5678-9. The code must therefore be stored with its digit and without a hyphen.
QString TKvBancoob::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'/' + c.CodigoCedente.left(c.CodigoCedente.size() - 1) + u'-' + c.CodigoCedente.right(1);
}

QString TKvBancoob::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const QString carteira = Titulo.Carteira().trimmed();
  // The carteira fills a single position of the barcode, and only 1 and 3 are accepted. The test
  // comes before anything is computed, so a title with another carteira gets this message and not
  // one about its number.
  if (carteira != u"1" && carteira != u"3")
    throw EKvBoletoRecusa(QStringLiteral("Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."));
  const TKvCedente& c = Cedente();
  // Seven digits of own number plus the check digit make the eight positions of the field: 0000123
  // with digit 9 becomes 00001239. A number stored with more than seven digits would lose its
  // check digit in this cut.
  const QString nossoNumero = QString(Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo)).left(8);
  // The record has 43 positions because the barcode's own check digit is still missing. From
  // position 5 on, each field therefore stands one place further left than in the finished code.
  // Positions 19 to 43 are the 25 of the free field: carteira 1, branch 4, modality 2, beneficiary
  // code 7, own number 8 and instalment 3. A title without an instalment goes as 001.
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 19, carteira)
      .N(20, 23, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(24, 25, c.Modalidade.trimmed(), QStringLiteral("a modalidade"))
      .N(26, 32, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .N(33, 40, nossoNumero, QStringLiteral("o nosso número"))
      .N(41, 43, qMax(1, Titulo.Parcela()), QStringLiteral("a parcela"));
  // The check digit is calculated over the 43 positions and then inserted as the fifth, giving 44.
  // It can't be placed earlier, since it depends on all the other fields.
  const QString corpo = r.Texto();
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoob::CodOcorrenciaToTipo(int Codigo) {
  // A code without a row, such as 0 or 50, becomes toRetornoOutrasOcorrencias instead of stopping
  // the reading of the file. The readers keep the code itself in CodigoLido beside the kind.
  TKvTipoOcorrencia t = toRetornoOutrasOcorrencias;
  return cnab::TipoDoCodigo(kOcorrenciasSicoob, Codigo, t) ? t : toRetornoOutrasOcorrencias;
}

QString TKvBancoob::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // A negative result means that the kind has no row. Found codes are zero-filled to two digits,
  // so 9 comes out as "09".
  const int c = cnab::CodigoDoTipo(kCodigosSicoob, Tipo);
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

QString TKvBancoob::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // The kind goes through its code and back to a number: toRetornoLiquidado gives "06", then 6,
  // then "06-LIQUIDAÇÃO NORMAL". A kind without a code of its own thus gets the text of code 2.
  const char16_t* t = cnab::TextoDoCodigo(kDescricoesSicoob, TipoOcorrenciaToCod(Tipo).toInt());
  return t ? QString::fromUtf16(t) : QString();
}

// The occurrence kind chooses the table and the code then chooses the row. Reason 4 is a movement
// not allowed for the carteira on a refused entry, electronic clearing on a payment and the
// protest tariff on a tariff debit.
QString TKvBancoob::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  const char16_t* t = nullptr;
  switch (Tipo) {
    // Confirmed entries share the table of the refused ones, which also holds notices that are no
    // error, such as 104, "Pagador DDA".
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado: t = cnab::TextoDoCodigo(kMotivosRegistroSicoob, Codigo); break;
    case toRetornoBaixaPorProtesto:
    case toRetornoBaixaSimples:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoTransferenciaCarteira: t = cnab::TextoDoCodigo(kMotivosLiquidacaoSicoob, Codigo); break;
    // Among the codes the readers translate, only 28 gives this kind.
    case toRetornoDebitoTarifas: t = cnab::TextoDoCodigo(kMotivosTarifaSicoob, Codigo); break;
    // For a kind without reasons the answer is empty whatever the code is. That differs from the
    // end of the method, where the kind has a table but the code has no row, as with 16 on a
    // payment, and MotivoSemDescricao supplies the text.
    default: return QString();
  }
  return t ? QString::fromUtf16(t) : MotivoSemDescricao(Codigo);
}

TKvTipoOcorrencia TKvBancoob::CodOcorrenciaToTipoRemessa(int Codigo) {
  // Here the CNAB 400 instruction table is read, not the CNAB 240 movement table, and the two
  // disagree: 11 waives interest in the first and cancels a protest instruction in the second. A
  // code without a row, 1 included, means registration.
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kInstrucao400Sicoob, Codigo, t) ? t : toRemessaRegistrar;
}

// ---- CNAB 400 remittance ----

void TKvBancoob::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The beneficiary code stands at 32 to 40 and the name at 47 to 76. LerRetorno400 takes both
  // from the same positions of the return header. The fixed number 000001 requires the header to
  // be the first record in the list.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 19, QStringLiteral("COBRANÇA"))
      .Brancos(20, 26)
      .ADireita(27, 30, SoDigitos(c.Agencia()))
      .ADireita(31, 31, c.AgenciaDigito.trimmed())
      .N(32, 40, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .Brancos(41, 46)
      .ADireita(47, 76, c.Nome)
      .A(77, 94, QStringLiteral("756BANCOOBCED"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .N(101, 107, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(108, 394)
      .L(395, 400, QStringLiteral("000001"));
  // This append makes the list one record long, from which the first detail derives its number 2.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoob::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // The carteira has to be present, although no field of this record carries its value: positions
  // 107 and 108 take the modality. Unlike in the barcode, its value is not limited to 1 or 3.
  if (Titulo.Carteira().trimmed().isEmpty())
    throw EKvBoletoRecusa(QStringLiteral("Carteira Inválida.\r\nRemessa %1: o %2 não tem carteira")
                              .arg(Nome, Titulo.Identificacao()));
  // The instruction table has no row for a plain registration. The missing row comes back negative
  // and is turned into 1, and a kind the table does not know goes the same way.
  int instrucao = cnab::CodigoDoTipo(kInstrucao400Sicoob, Titulo.OcorrenciaOriginal.Tipo);
  if (instrucao < 0) instrucao = 1;
  const QString especie = Titulo.EspecieDoc.trimmed();
  // A null pointer means the kind is not in the table. The field at 148 then takes the kind as
  // typed, through EspecieNoCampo, so the pointer must be tested before it is turned into a
  // string.
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspecies400Sicoob, especie);
  // The message lines are joined without a separator, so "PAGAR ATE" and "O VENCIMENTO" read
  // "PAGAR ATEO VENCIMENTO". The cut at 40 matches positions 352 to 391, and the second trim
  // removes a space that the cut may leave at the end.
  QString observacao;
  for (const QString& linha : Titulo.Mensagem) observacao += linha.trimmed();
  observacao = observacao.left(40).trimmed();
  const QString cep = SoDigitos(s.CEP);

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The postal code has eight positions. 01310-100 passes as 01310100, while a ninth digit is
  // refused here, where the message can show the whole value.
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  // The own number goes with its digit into 12 positions: 0000123 and 9 become 000000001239.
  // Interest and fine are six digits with four decimals, so 1.50 is written 015000 and 2% is
  // 020000. The fine is a floating-point value, and llround keeps a product just below a whole
  // number from losing a unit.
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .ADireita(4, 17, SoDigitos(c.CNPJCPF()))
      .N(18, 21, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(22, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(23, 30, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(31, c.ContaDigito.trimmed(), QStringLiteral("o dígito da conta"))
      .L(32, 37, QStringLiteral("000000"))
      .A(38, 62, Titulo.SeuNumero.trimmed())
      .N(63, 74, Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo), QStringLiteral("o nosso número"))
      .N(75, 76, qMax(1, Titulo.Parcela()), QStringLiteral("a parcela"))
      .L(77, 78, QStringLiteral("00"))
      .Brancos(79, 85)
      .L(86, 88, QStringLiteral("000"))
      .L(89, 89, QStringLiteral("0"))
      .L(90, 94, QStringLiteral("00000"))
      .L(95, 95, QStringLiteral("0"))
      .L(96, 101, QStringLiteral("000000"))
      .Brancos(102, 105)
      .L(106, 106, c.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"))
      .N(107, 108, c.Modalidade.trimmed(), QStringLiteral("a modalidade"))
      .N(109, 110, instrucao, QStringLiteral("a instrução"))
      .A(111, 120, Titulo.NumeroDocumento.trimmed())
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, Numero, QStringLiteral("o número do banco"))
      .N(143, 146, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .ADireita(147, 147, c.AgenciaDigito.trimmed())
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : cnab::EspecieNoCampo(r, 148, especie))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("1") : QStringLiteral("0"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      // Four implied decimals: the amount's own fixed-point figure.
      .N(161, 166, Titulo.ValorMoraJuros.bruto(), QStringLiteral("os juros"))
      .N(167, 172, std::llround(Titulo.PercentualMulta * 10000.0), QStringLiteral("a multa"))
      .L(173, 173, Titulo.EnvioBoleto == ebBanco ? QStringLiteral("1") : QStringLiteral("2"))
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .L(193, 193, QStringLiteral("9"))
      .Zeros(194, 205)
      .Zeros(206, 218)
      .L(219, 220, s.Pessoa == pFisica ? QStringLiteral("01") : s.Pessoa == pJuridica ? QStringLiteral("02") : QStringLiteral("99"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 311, s.Logradouro + u' ' + s.Numero)
      .A(312, 326, s.Bairro)
      .A(327, 334, cep)
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 391, observacao)
      .N(392, 393, Titulo.DiasDeProtesto, QStringLiteral("os dias de protesto"))
      .Brancos(394, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // The sequence number was taken from Remessa.size() + 1 while this record was not yet in the
  // list. After a header and two details the next detail is number 4. A record added to the list
  // between the two steps would leave a duplicate number.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 240 remittance ----

QString TKvBancoob::GerarRegistroHeader240(int NumeroRemessa) {
  // A new lot starts from zero here, so that nothing left by an unfinished earlier remittance
  // enters the record numbers or the totals. Calling this method between two titles would restart
  // their numbering.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalLote = Currency();
  const TKvCedente& c = Cedente();
  const QString tipo = c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  // The clock is read once, so the date and the time of the file header and the date of the lot
  // header belong to the same moment, even around midnight.
  const TDateTime agora = Boleto().Agora();
  // File header, lot 0000. LerRetorno240 looks for branch, account, account digit and name at
  // these same places: 53, 59, 71 and 73.
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(33, 52, c.Convenio)
      .L(53, 53, QStringLiteral("0"))
      .N(54, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(71, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .A(72, 72, c.DigitoVerificadorAgenciaConta)
      .A(73, 102, c.Nome)
      .A(103, 132, QStringLiteral("SICOOB"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do arquivo"))
      .L(167, 171, QStringLiteral("00000"))
      .Brancos(172, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  // Lot header, lot 0001. The document takes 15 positions here against 14 in the file header, so
  // the branch and account fields stand one position further right. Copying positions from one
  // header to the other would misplace them.
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do lote"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(34, 53)
      .L(54, 54, QStringLiteral("0"))
      .N(55, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(72, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(73, 73)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .L(200, 207, QStringLiteral("00000000"))
      .Brancos(208, 240);
  // Both headers come back as one string with a line break between them and none at the end.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvBancoob::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // As in the CNAB 400 detail, a kind without a row is sent as 1, registration. The numbers belong
  // to the 240 table: waiving interest is 13 here and 11 there.
  int m = cnab::CodigoDoTipo(kMovimento240Sicoob, Titulo.OcorrenciaOriginal.Tipo);
  const QString movimento = InteiroComZeros(m < 0 ? 1 : m, 2);
  // Records are numbered inside the lot, four to a title: the first title takes 1 to 4 and the
  // third 9 to 12. QtdRegsLote changes only at the end of the method, so the offsets below stay
  // valid.
  const int primeiro = QtdRegsLote + 1;
  // The four segments start through this one helper, so they carry the same movement code and
  // differ only in record number and letter.
  auto inicio = [&](TRegistroCnab& r, int Registro, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, Registro, Segmento, movimento);
  };

  // An own number that is empty or all zeros is sent without a check digit, which leaves the field
  // all zeros. The digit would spoil that: for branch 1234 and code 56789 the digit of number 0 is
  // 8, and the field would read 0000000008. A real number goes with its digit, 0000123-9 as
  // 0000001239.
  const bool semNumero = SoDigitos(Titulo.NossoNumero()).remove(QLatin1Char('0')).isEmpty();
  const QString nossoNumero = semNumero ? SoDigitos(Titulo.NossoNumero())
                                        : QString(MontarCampoNossoNumero(Titulo)).remove(QLatin1Char('-'));
  QString texto = Titulo.Mensagem.join(QString());
  // Line breaks must go, because CRLF separates the segments in the returned text. One left inside
  // a message would split segment S into two lines.
  texto.remove(u'\r').remove(u'\n');

  QString emissao;
  // The field has a code for each of these four ways of issuing the slip. Anything else is
  // refused, since no digit would describe it.
  switch (c.ResponEmissao) {
    case tbCliEmite: emissao = QStringLiteral("2"); break;
    case tbBancoEmite: emissao = QStringLiteral("1"); break;
    case tbBancoReemite: emissao = QStringLiteral("3"); break;
    case tbBancoNaoReemite: emissao = QStringLiteral("4"); break;
    default: RecusaValor(Titulo, QStringLiteral("a emissão do boleto"), QStringLiteral("pré-emitido pelo banco"));
  }
  // The payer's kind follows its document here, for the record only.
  const QString tipoPagador = SoDigitos(s.CNPJCPF).size() < 12 ? QStringLiteral("1") : QStringLiteral("2");
  // The date is sent only when the discount has both an amount and a date. The amount in segment P
  // tests itself alone, and the second discount in segment R follows the same pattern.
  const bool desconto = Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0;
  const bool desconto2 = Titulo.ValorDesconto2 > 0 && Titulo.DataDesconto2 > 0;

  QString codigoProtesto;
  int diasProtesto;
  // A title marked for negative listing takes code 8 and its own count of days. Otherwise the code
  // is a protest code and the days come from DiasDeProtesto, so the two counts are never mixed.
  if (Titulo.CodigoNegativacao == cnNegativar) {
    codigoProtesto = QStringLiteral("8");
    diasProtesto = Titulo.DiasDeNegativacao;
  } else {
    codigoProtesto = Titulo.CodigoNegativacao == cnProtestarCorrido || Titulo.CodigoNegativacao == cnProtestarUteis ||
                             Titulo.TipoDiasProtesto == diCorridos
                         ? QStringLiteral("1")
                         : QStringLiteral("2");
    diasProtesto = Titulo.DiasDeProtesto;
  }
  // Without days there is nothing to order, so code 3 replaces whichever code was chosen above, 8
  // included. This test has to come after that choice. Five days keep their code and are written
  // 05.
  if (diasProtesto <= 0) {
    codigoProtesto = QStringLiteral("3");
    diasProtesto = 0;
  }

  // The interest code the record carries, worked out without touching the title.
  QString codigoMora = Titulo.CodigoMoraJuros();
  // An amount of zero or less forces code 0, even if the title names another. With an amount, the
  // title's own code wins, and only an empty one is derived from CodigoJuros: 3.00 with
  // cjTaxaMensal gives code 2.
  if (!(Titulo.ValorMoraJuros > 0))
    codigoMora = QStringLiteral("0");
  else if (codigoMora.isEmpty())
    codigoMora = Titulo.CodigoJuros == cjValorDia     ? QStringLiteral("1")
                 : Titulo.CodigoJuros == cjTaxaMensal ? QStringLiteral("2")
                                                      : QStringLiteral("0");
  // Date and amount of the interest follow the code finally chosen, not the amount on the title.
  // An amount under code 0 is therefore left out, and the three fields agree.
  const bool juros = codigoMora != u"0";
  const bool multa = Titulo.PercentualMulta > 0;

  // Whether there is a guarantor is judged by the document, not by the name. With a document, a
  // kind that is neither person nor company is 9.
  QString tipoAvalista = QStringLiteral("0");
  if (!s.SacadoAvalista.CNPJCPF.isEmpty())
    tipoAvalista = s.SacadoAvalista.Pessoa == pFisica     ? QStringLiteral("1")
                   : s.SacadoAvalista.Pessoa == pJuridica ? QStringLiteral("2")
                                                          : QStringLiteral("9");

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, primeiro, QStringLiteral("P"));
  // The own number has ten positions, 38 to 47, followed by the instalment, which is at least 1.
  // An empty modality goes as 02 here, while the barcode and the CNAB 400 detail have no such
  // default.
  p.L(18, 18, QStringLiteral("0"))
      .N(19, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(23, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(36, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .N(38, 47, nossoNumero, QStringLiteral("o nosso número"))
      .N(48, 49, qMax(1, Titulo.Parcela()), QStringLiteral("a parcela"))
      .N(50, 51, c.Modalidade.trimmed().isEmpty() ? QStringLiteral("02") : c.Modalidade.trimmed(),
         QStringLiteral("a modalidade"))
      .L(52, 52, QStringLiteral("4"))
      .Brancos(53, 57)
      .A(58, 58, Titulo.Carteira())
      .L(59, 59, QStringLiteral("0"))
      .Brancos(60, 60)
      .L(61, 61, emissao)
      .L(62, 62, Titulo.EnvioBoleto == ebBanco ? QStringLiteral("1") : QStringLiteral("2"))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .Brancos(106, 106)
      .L(107, 108, especie240Sicoob(Titulo.EspecieDoc))
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .N(118, 118, codigoMora, QStringLiteral("o código de juros"))
      .Data(119, 126, juros ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, juros ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .N(142, 142, TipoDescontoToString(Titulo.TipoDesconto), QStringLiteral("o tipo de desconto"))
      .Data(143, 150, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, Titulo.ValorDesconto > 0 ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, codigoProtesto)
      .N(222, 223, diasProtesto, QStringLiteral("os dias de protesto"))
      .L(224, 224, QStringLiteral("0"))
      .Brancos(225, 227)
      .L(228, 229, QStringLiteral("09"))
      .N(230, 239, SoDigitos(c.Operacao), QStringLiteral("a operação"))
      .Brancos(240, 240);

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  // Segment Q takes the number after segment P. Moving or dropping a segment means changing these
  // offsets and the count of 4 added at the end.
  inicio(q, primeiro + 1, QStringLiteral("Q"));
  // The payer's kind follows the length of the document: 11 digits give 1 and 14 give 2. The
  // document field has 15 positions for either.
  q.L(18, 18, tipoPagador)
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, tipoAvalista)
      .N(155, 169, SoDigitos(s.SacadoAvalista.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador/avalista"))
      .A(170, 199, s.SacadoAvalista.NomeAvalista)
      .Brancos(200, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);

  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, primeiro + 2, QStringLiteral("R"));
  // The fine rate is taken as a percentage of 100 in cents, so 2% is 200 in the 15 positions at
  // 75. Without a fine, code, date and rate are all sent as zero values. Mensagem.value gives an
  // empty text for a line that does not exist, so titles with no message or only one pass.
  r.N(18, 18, TipoDescontoToString(Titulo.TipoDesconto2), QStringLiteral("o tipo do segundo desconto"))
      .Data(19, 26, desconto2 ? Titulo.DataDesconto2 : 0, QStringLiteral("ddmmyyyy"))
      .Valor(27, 41, Titulo.ValorDesconto2 > 0 ? Titulo.ValorDesconto2 : Currency(), QStringLiteral("o segundo desconto"))
      .L(42, 42, QStringLiteral("0"))
      .L(43, 50, QStringLiteral("00000000"))
      .Zeros(51, 65)
      .L(66, 66, !multa ? QStringLiteral("0") : Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
      .Data(67, 74, multa ? Titulo.DataMulta : 0, QStringLiteral("ddmmyyyy"))
      .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Brancos(90, 99)
      .A(100, 139, Titulo.Mensagem.value(0))
      .A(140, 179, Titulo.Mensagem.value(1))
      .Brancos(180, 199)
      .Data(200, 207, Titulo.DataLimitePagto, QStringLiteral("ddmmyyyy"))
      .L(208, 210, QStringLiteral("000"))
      .L(211, 215, QStringLiteral("00000"))
      .Brancos(216, 216)
      .Zeros(217, 228)
      .Brancos(229, 230)
      .L(231, 231, QStringLiteral("0"))
      .Brancos(232, 240);

  TRegistroCnab sg = Registro(240, QStringLiteral("segmento S"), &Titulo);
  inicio(sg, primeiro + 3, QStringLiteral("S"));
  sg.L(18, 18, QStringLiteral("3"));
  // The joined message fills five fields of 40 positions, from 19 to 218. A text of 90 characters
  // gives pieces of 40, 40 and 10 and two empty ones, since mid past the end returns nothing. What
  // exceeds 200 characters is not sent.
  for (int i = 0; i < 5; ++i) sg.A(19 + 40 * i, 58 + 40 * i, texto.mid(40 * i, 40));
  sg.Brancos(219, 240);

  const QString registros = p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto() +
                            QStringLiteral("\r\n") + sg.Texto();
  // The totals grow only after the four segments are complete. A refusal thrown above, such as
  // that of the own number digit, leaves them as they were, and the trailer does not count a title
  // that was never returned.
  QtdRegsLote += 4;
  ++QtdTitulosLote;
  ValorTotalLote = ValorTotalLote + Titulo.ValorDocumento();
  return registros;
}

// Closes the lot and then the file, from the counters the title method has built up; the list of
// records passed in is not used. For two titles QtdRegsLote is 8.
QString TKvBancoob::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // The lot's own header and trailer are not in QtdRegsLote, hence the 2: eight segments are
  // reported as 10 records.
  cnab::InicioTrailerLote240(l, Numero, QtdRegsLote + 2);
  l.N(24, 29, QtdTitulosLote, QStringLiteral("a quantidade de títulos"))
      .Valor(30, 46, ValorTotalLote, QStringLiteral("o valor total"))
      .Zeros(47, 115)
      .Brancos(116, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  // The file count adds its header and trailer to the lot's two, so the same eight segments make
  // 12.
  cnab::InicioTrailerArquivo240(a, Numero, QtdRegsLote + 4);
  a.L(30, 35, QStringLiteral("000000"))
      .Brancos(36, 240);
  // Cleared only now, because both trailers needed the count. A second call without a new header
  // would report an empty lot.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalLote = Currency();
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Returns ----

namespace {

// Does not return, so the readers can call it as a plain statement and go on as if the file were
// the right one. Both do so before they change any field of the slip.
[[noreturn]] void naoEDoSicoob(const TKvBoleto& Boleto, const QString& Nome) {
  throw EKvBoletoRecusa(Boleto.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
}


}  // namespace

// Needs at least the header line, which is read without testing the list. Header and last line
// frame the details, and line numbers handed to the line objects count from 1.
void TKvBancoob::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (!h.Linha().startsWith(QLatin1String("02RETORNO"))) naoEDoSicoob(b, Nome);
  b.DataArquivo = h.Data(95, 6, ano);
  b.NumeroArquivo = int(h.Inteiro(101, 7, 0));
  // More than two lines means that there is at least one record between header and trailer. The
  // credit date and the beneficiary's document, branch and account come from the first of them, so
  // an empty return leaves these fields alone.
  if (Linhas.size() > 2) {
    const TLinhaRetorno d(Linhas.at(1), arquivo, 2);
    b.DataCreditoLanc = d.Data(111, 6, ano);
    if (b.LeCedenteRetorno) {
      // The beneficiary's code where the remittance header writes it, its name beside.
      c.TipoInscricao = d.Texto(2, 2) == u"11" ? pFisica : pJuridica;
      // The document, branch and account are read from the first detail, but code and name from
      // the header, which is why both line objects are in use here.
      c.SetCNPJCPF(d.Aparado(4, 14));
      c.SetAgencia(d.Aparado(18, 4));
      c.AgenciaDigito = d.Texto(22, 1);
      c.SetConta(d.Aparado(23, 8));
      c.ContaDigito = d.Texto(31, 1);
      c.CodigoCedente = h.Aparado(32, 9);
      c.Nome = h.Aparado(47, 30);
    }
  }
  // The old titles go only after the header has been recognised, so a file of another kind leaves
  // the list as it was.
  b.ListadeBoletos.Clear();
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Only records beginning with 1 become titles. Others between header and trailer are skipped
    // without a message.
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    // Positions 63 to 73 are read, leaving out the digit at 74, and the last seven digits are
    // kept: 000000001239 gives 0000123. Reading 12 positions would shift the digit into the
    // number.
    t->SetNossoNumero(l.Texto(63, 11).right(TamanhoMaximoNossoNum));
    t->SetCarteira(l.Texto(86, 3));
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.Tipo = tipo;
    // The code as read is kept because several codes share one kind: 3 and 99 are both a refused
    // entry, and 40, 42 and 43 are also one kind. The kind alone could not tell them apart.
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->NumeroDocumento = l.Texto(117, 10);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    // Zeros mean no credit date, and the title then keeps the value it was created with instead of
    // having zeros read as a date.
    if (l.Inteiro(176, 6, 0) != 0) t->DataCredito = l.Data(176, 6, ano);
    t->ValorDespesaCobranca = l.Valor(182, 7);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
  }
}

// Needs at least two lines, the file header and the first lot header, which are read without
// testing the count. Depending on LeCedenteRetorno, the headers are either compared with the
// configured beneficiary or copied into it; the segments are read afterwards in the same way.
void TKvBancoob::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The bank number in the first three positions decides whose file it is, before any date or
  // number is stored.
  if (h.Texto(1, 3) != u"756") naoEDoSicoob(b, Nome);
  const QString agencia = h.Aparado(53, 5);
  const QString conta = h.Aparado(59, 12);
  const QString digitoConta = h.Texto(71, 1);
  const QString nome = h.Aparado(73, 30);
  b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));

  const TLinhaRetorno lote(Linhas.at(1), arquivo, 2);
  // The beneficiary's kind must be set before the document is cut out, because the next step
  // depends on it. When the beneficiary is not read from the file, his configured kind is used.
  if (b.LeCedenteRetorno) c.TipoInscricao = lote.Texto(18, 1) == u"1" ? pFisica : pJuridica;
  // The field has 15 positions, right-aligned: a CNPJ is its last 14 digits and a CPF its last 11,
  // at 23 to 33.
  const QString documento =
      c.TipoInscricao == pJuridica ? lote.Aparado(19, 15).right(14) : lote.Aparado(23, 11).right(11);
  // Six of the eight digits are enough to tell a date from zeros, since day and month come first.
  if (lote.Inteiro(200, 6, 0) != 0) b.DataCreditoLanc = lote.Data(200, 8, ano);

  if (!b.LeCedenteRetorno) {
    // The file's document holds digits only, so the configured one is stripped of its punctuation
    // before the comparison.
    if (documento != SoDigitos(c.CNPJCPF())) throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    // Branches are compared as numbers, so 03069 in the five positions of the file equals a
    // configured 3069.
    const qint64 agenciaArquivo = h.InteiroEstrito(53, 5, QStringLiteral("a agência"));
    qint64 agenciaCedente = 0;
    // The configured branch must consist of digits alone. One written as 3069-1 is refused here
    // and not compared as 30691.
    if (!LeInteiro(SoDigitos(c.Agencia()), agenciaCedente) || SoDigitos(c.Agencia()) != c.Agencia().trimmed())
      throw EKvBoletoRecusa(QStringLiteral("Retorno %1: a agência do cedente \"%2\" não é um número")
                                .arg(Nome, c.Agencia()));
    if (agenciaArquivo != agenciaCedente)
      throw EKvBoletoRecusa(QStringLiteral("Agencia do arquivo %1 inválida, config %2").arg(agencia, SoDigitos(c.Agencia())));
    const QString contaCedente = SoDigitos(c.Conta()) + c.ContaDigito.trimmed();
    // Account and digit are joined before the leading zeros go. The file's 000000012345 with digit
    // 6 and a configured 12345 with digit 6 both become 123456.
    if (SemZerosEsquerda(conta + digitoConta) != SemZerosEsquerda(contaCedente))
      throw EKvBoletoRecusa(QStringLiteral("Conta do arquivo %1 inválida, config %2").arg(conta + digitoConta, contaCedente));
  } else {
    // The headers name the beneficiary by document, branch and account, never by his
    // code: those are held against the account's, and the code stays his.
    b.NomeiaContaRetorno(agencia, conta, digitoConta);
    // The beneficiary is overwritten only after NomeiaContaRetorno has returned, since the
    // comparison needs the old values. The branch digit is set to 0, not read from the header.
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
  }
  // Applies to both modes: the account from the header comes in 12 positions, and 000000012345 is
  // kept as 12345.
  c.SetConta(SemZerosEsquerda(c.Conta()));

  // Reached only when the checks above have passed, so a file for another account does not empty
  // the list.
  b.ListadeBoletos.Clear();
  // The title the current lines belong to. A T segment opens a new one, and the U and W segments
  // that follow complete it, so the order of the lines in the file matters.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") t = b.CriarTituloNaLista();
    // Skips lines that come before the first T segment, where there is no title to fill.
    if (!t) continue;
    if (segmento == u"T") {
      // The number is kept beside the kind because the settlement code below is chosen by number.
      const int codigo = int(l.Inteiro(16, 2, 0));
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(codigo);
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      // The seven digits at 40 to 46 are the own number without its check digit at 47. Segment P
      // places them the same way: 0000001239 from 38 on holds 0000123 here.
      t->SetNossoNumero(l.Texto(40, 7));
      t->SetCarteira(l.Texto(58, 1));
      t->NumeroDocumento = l.Texto(59, 15);
      // Day, month and the year's last two digits.
      t->SetVencimento(l.DataDePartes(74, 76, 80, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      t->SeuNumero = l.Aparado(106, 25);
      // The payer's document ends at 148: a CPF starts at 138 and a CNPJ at 135. For any other
      // kind no document is read, because its length is not known.
      const QString tipoPagador = l.Texto(133, 1);
      if (tipoPagador == u"1") {
        t->Sacado.Pessoa = pFisica;
        t->Sacado.CNPJCPF = l.Texto(138, 11);
      } else if (tipoPagador == u"2") {
        t->Sacado.Pessoa = pJuridica;
        t->Sacado.CNPJCPF = l.Texto(135, 14);
      } else {
        t->Sacado.Pessoa = pOutras;
      }
      t->Sacado.NomeSacado = l.Aparado(149, 40);
      t->ValorDespesaCobranca = l.Valor(199, 15);
      // For these three codes the first two positions of the reasons also tell how the title was
      // settled, so they are kept separately as well as in the list below.
      if (codigo == 6 || codigo == 9 || codigo == 17) t->CodigoLiquidacao = l.Texto(214, 2);
      // Five reasons of two digits stand at 214 to 223. On code 6, 0610000000 gives 06, "Por Meio
      // Eletrônico", and 10, "Comandada Cliente Arquivo".
      for (int m = 0; m < 5; ++m) {
        const qint64 motivo = l.Inteiro(214 + 2 * m, 2, 0);
        // 00 marks an unused place. It is skipped and does not end the loop, so a reason after a
        // gap is still read.
        if (motivo == 0) continue;
        t->MotivoRejeicaoComando.append(InteiroComZeros(motivo, 2));
        // Code and text are added together, so the same index in both lists is the same reason. A
        // kind without reasons adds an empty text, which keeps them in step.
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(motivo)));
      }
    } else if (segmento == u"U") {
      cnab::LeSegmentoU(l, *t, ano);
    } else if (segmento == u"W") {
      // Segment W gets the bank object as well as the line and the title, which segment U does not
      // need.
      cnab::LeSegmentoW(*this, l, *t);
    }
  }
}

// The document of the first lot header, the file header's branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoob::BeneficiarioRetorno240(const QString&) {
  // These are the positions LerRetorno240 reads for its own comparison, so a change to one must be
  // made in the other: the document from the lot header, branch and account from the file header.
  return {CampoDoHeaderDeLote(QStringLiteral("o CNPJ/CPF"), 19, 15), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

}  // namespace kvboleto
