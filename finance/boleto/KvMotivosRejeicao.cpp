/*
 * Turns an occurrence kind and a numeric reason code into the Portuguese text that explains them.
 * A lookup first scans the short list of exceptions that belongs to the requested variant, then
 * does a binary search in a table shared by all variants, and finally falls back to a generic text
 * built from the code alone. The shared table is built and sorted on first use and is not changed
 * afterwards. The sort and the search depend on the same ordering function, so a change to that
 * function affects both.
 */
#include "finance/boleto/KvMotivosRejeicao.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

namespace {

// One reason, identified by tipo and codigo together. It is a plain aggregate, and the table rows,
// the exception lists and the search key all fill it by position, so reordering the fields means
// rewriting every initializer. Sorting moves only the small struct; the characters of the text
// stay where they are.
struct MotivoCompartilhado {
  // Half of the key, needed because the same number means different things under different kinds:
  // 15 is "Pago com cheque" under toRetornoLiquidacaoCartorio but "Tarifa título baixado não pago"
  // under toRetornoDebitoTarifasCustas.
  TKvTipoOcorrencia tipo;
  // The number that is compared in a lookup. Leading zeros exist only in the text, so "04-..." is
  // stored as 4. The prefix in texto is never parsed, which means that the number and the prefix
  // have to be maintained separately.
  int codigo;
  // Points to a UTF-16 literal, which lives as long as the program, so nobody frees it. In the
  // rows it is never null; only the search key leaves it null. That lets the lookup use a null
  // pointer to mean "not found".
  const char16_t* texto;
};

// The ordering shared by std::sort and std::lower_bound. It leaves texto out on purpose of the
// search: the key carries no text, and comparing the pointers would order rows by address. It must
// stay a strict ordering, so that two rows with the same kind and code are neither before nor
// after each other.
bool antesMotivo(const MotivoCompartilhado& a, const MotivoCompartilhado& b) {
  // std::tie compares the kinds first and looks at the codes only when the kinds are equal. Within
  // toRetornoEntradaConfirmada, code 4 comes before 15 because the numbers are compared, not the
  // characters. The ties hold references, so nothing is copied for a comparison.
  return std::tie(a.tipo, a.codigo) < std::tie(b.tipo, b.codigo);
}

// The 267 entries, in fourteen groups of kinds.
const std::vector<MotivoCompartilhado>& tabelaMotivos() {
  // A function-local static is initialized once, on the first call, and C++ makes other threads
  // that arrive meanwhile wait for it to finish. The lambda is there because the rows must be
  // modifiable while they are being sorted, whereas the finished vector is const and can be read
  // by several threads without a lock.
  static const std::vector<MotivoCompartilhado> tabela = [] {
    // Rows may be written in any order, since they are sorted below; the grouping is for the
    // reader. Each pair of kind and code should appear once. The text is returned exactly as
    // written: most toRetornoEntradaRejeitada rows have no number in front, and none is added
    // later. A double backslash in a literal is one character in the text. Accented letters rely
    // on the compiler reading the source in the encoding it was saved in.
    std::vector<MotivoCompartilhado> t = {
        {toRetornoAlteracaoOutrosDadosRejeitados, 1, u"01-Código do Banco inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 4, u"04-Código de ocorrência não permitido para a carteira"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 5, u"05-Código da ocorrência não numérico"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 8, u"08-Nosso número inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 15, u"15-Característica da cobrança incompatível"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 16, u"16-Data de vencimento inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 17, u"17-Data de vencimento anterior a data de emissão"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 18, u"18-Vencimento fora do prazo de operação"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 24, u"24-Data de emissão Inválida"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 26, u"26-Código de juros de mora inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 27, u"27-Valor/taxa de juros de mora inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 28, u"28-Código de desconto inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 29, u"29-Valor do desconto maior/igual ao valor do Título"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 30, u"30-Desconto a conceder não confere"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 31, u"31-Concessão de desconto já existente ( Desconto anterior )"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 32, u"32-Valor do IOF inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 33, u"33-Valor do abatimento inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 34, u"34-Valor do abatimento maior/igual ao valor do Título"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 38, u"38-Prazo para protesto inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 39, u"39-Pedido de protesto não permitido para o Título"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 40, u"40-Título com ordem de protesto emitido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 42, u"42-Código para baixa/devolução inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 46, u"46-Tipo/número de inscrição do sacado inválidos"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 48, u"48-Cep Inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 53, u"53-Tipo/Número de inscrição do sacador/avalista inválidos"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 54, u"54-Sacador/avalista não informado"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 57, u"57-Código da multa inválido"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 58, u"58-Data da multa inválida"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 60, u"60-Movimento para Título não cadastrado"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 79, u"79-Data de Juros de mora Inválida"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 80, u"80-Data do desconto inválida"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 85, u"85-Título com Pagamento Vinculado."},
        {toRetornoAlteracaoOutrosDadosRejeitados, 88, u"88-E-mail Sacado não lido no prazo 5 dias"},
        {toRetornoAlteracaoOutrosDadosRejeitados, 91, u"91-E-mail sacado não recebido"},
        {toRetornoBaixadoConformeInstrucoesAgencia, 0, u"00-Baixado conforme instrucoes na agencia"},
        {toRetornoBaixadoConformeInstrucoesAgencia, 14, u"14-Titulo protestado"},
        {toRetornoBaixadoConformeInstrucoesAgencia, 15, u"15-Titulo excluido"},
        {toRetornoBaixadoConformeInstrucoesAgencia, 16, u"16-Titulo baixado pelo banco por decurso de prazo"},
        {toRetornoBaixadoConformeInstrucoesAgencia, 20, u"20-Titulo baixado e transferido para desconto"},
        {toRetornoBaixadoAutomaticamenteArquivo, 0, u"00-Ocorrencia aceita"},
        {toRetornoBaixadoAutomaticamenteArquivo, 10, u"10=Baixa comandada pelo cliente"},
        {toRetornoBaixaRejeitada, 4, u"04-Codigo de ocorrencia nao permitido para a carteira"},
        {toRetornoBaixaRejeitada, 7, u"07-Agencia\\Conta\\Digito invalidos"},
        {toRetornoBaixaRejeitada, 8, u"08-Nosso numero invalido"},
        {toRetornoBaixaRejeitada, 10, u"10-Carteira invalida"},
        {toRetornoBaixaRejeitada, 15, u"15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
        {toRetornoBaixaRejeitada, 40, u"40-Titulo com ordem de protesto emitido"},
        {toRetornoBaixaRejeitada, 42, u"42-Codigo para baixa/devolucao via Telebradesco invalido"},
        {toRetornoBaixaRejeitada, 60, u"60-Movimento para titulo nao cadastrado"},
        {toRetornoBaixaRejeitada, 77, u"70-Transferencia para desconto nao permitido para a carteira"},
        {toRetornoBaixaRejeitada, 85, u"85-Titulo com pagamento vinculado"},
        {toRetornoComandoRecusado, 1, u"01-Código do Banco inválido"},
        {toRetornoComandoRecusado, 2, u"02-Código do registro detalhe inválido"},
        {toRetornoComandoRecusado, 4, u"04-Código de ocorrência não permitido para a carteira"},
        {toRetornoComandoRecusado, 5, u"05-Código de ocorrência não numérico"},
        {toRetornoComandoRecusado, 7, u"07-Agência/Conta/dígito inválidos"},
        {toRetornoComandoRecusado, 8, u"08-Nosso número inválido"},
        {toRetornoComandoRecusado, 10, u"10-Carteira inválida"},
        {toRetornoComandoRecusado, 15, u"15-Características da cobrança incompatíveis"},
        {toRetornoComandoRecusado, 16, u"16-Data de vencimento inválida"},
        {toRetornoComandoRecusado, 17, u"17-Data de vencimento anterior a data de emissão"},
        {toRetornoComandoRecusado, 18, u"18-Vencimento fora do prazo de operação"},
        {toRetornoComandoRecusado, 20, u"20-Valor do título inválido"},
        {toRetornoComandoRecusado, 21, u"21-Espécie do Título inválida"},
        {toRetornoComandoRecusado, 22, u"22-Espécie não permitida para a carteira"},
        {toRetornoComandoRecusado, 24, u"24-Data de emissão inválida"},
        {toRetornoComandoRecusado, 28, u"28-Código de desconto via Telebradesco inválido"},
        {toRetornoComandoRecusado, 29, u"29-Valor do desconto maior/igual ao valor do Título"},
        {toRetornoComandoRecusado, 30, u"30-Desconto a conceder não confere"},
        {toRetornoComandoRecusado, 31, u"31-Concessão de desconto - Já existe desconto anterior"},
        {toRetornoComandoRecusado, 33, u"33-Valor do abatimento inválido"},
        {toRetornoComandoRecusado, 34, u"34-Valor do abatimento maior/igual ao valor do Título"},
        {toRetornoComandoRecusado, 36, u"36-Concessão abatimento - Já existe abatimento anterior"},
        {toRetornoComandoRecusado, 38, u"38-Prazo para protesto inválido"},
        {toRetornoComandoRecusado, 39, u"39-Pedido de protesto não permitido para o Título"},
        {toRetornoComandoRecusado, 40, u"40-Título com ordem de protesto emitido"},
        {toRetornoComandoRecusado, 41, u"41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
        {toRetornoComandoRecusado, 42, u"42-Código para baixa/devolução inválido"},
        {toRetornoComandoRecusado, 45, u"45-Nome do Sacado não informado"},
        {toRetornoComandoRecusado, 46, u"46-Tipo/número de inscrição do Sacado inválidos"},
        {toRetornoComandoRecusado, 47, u"47-Endereço do Sacado não informado"},
        {toRetornoComandoRecusado, 48, u"48-CEP Inválido"},
        {toRetornoComandoRecusado, 50, u"50-CEP referente a um Banco correspondente"},
        {toRetornoComandoRecusado, 53, u"53-Tipo de inscrição do sacador avalista inválidos"},
        {toRetornoComandoRecusado, 60, u"60-Movimento para Título não cadastrado"},
        {toRetornoComandoRecusado, 85, u"85-Título com pagamento vinculado"},
        {toRetornoComandoRecusado, 86, u"86-Seu número inválido"},
        {toRetornoComandoRecusado, 94, u"94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {toRetornoDebitoTarifasCustas, 2, u"02-Tarifa de permanência título cadastrado"},
        {toRetornoDebitoTarifasCustas, 3, u"03-Tarifa de sustação"},
        {toRetornoDebitoTarifasCustas, 4, u"04-Tarifa de protesto"},
        {toRetornoDebitoTarifasCustas, 5, u"05-Tarifa de outras instrucoes"},
        {toRetornoDebitoTarifasCustas, 6, u"06-Tarifa de outras ocorrências"},
        {toRetornoDebitoTarifasCustas, 8, u"08-Custas de protesto"},
        {toRetornoDebitoTarifasCustas, 12, u"12-Tarifa de registro"},
        {toRetornoDebitoTarifasCustas, 13, u"13-Tarifa titulo pago no Bradesco"},
        {toRetornoDebitoTarifasCustas, 14, u"14-Tarifa titulo pago compensacao"},
        {toRetornoDebitoTarifasCustas, 15, u"15-Tarifa título baixado não pago"},
        {toRetornoDebitoTarifasCustas, 16, u"16-Tarifa alteracao de vencimento"},
        {toRetornoDebitoTarifasCustas, 17, u"17-Tarifa concessão abatimento"},
        {toRetornoDebitoTarifasCustas, 18, u"18-Tarifa cancelamento de abatimento"},
        {toRetornoDebitoTarifasCustas, 19, u"19-Tarifa concessão desconto"},
        {toRetornoDebitoTarifasCustas, 20, u"20-Tarifa cancelamento desconto"},
        {toRetornoDebitoTarifasCustas, 21, u"21-Tarifa título pago cics"},
        {toRetornoDebitoTarifasCustas, 22, u"22-Tarifa título pago Internet"},
        {toRetornoDebitoTarifasCustas, 23, u"23-Tarifa título pago term. gerencial serviços"},
        {toRetornoDebitoTarifasCustas, 24, u"24-Tarifa título pago Pág-Contas"},
        {toRetornoDebitoTarifasCustas, 25, u"25-Tarifa título pago Fone Fácil"},
        {toRetornoDebitoTarifasCustas, 26, u"26-Tarifa título Déb. Postagem"},
        {toRetornoDebitoTarifasCustas, 27, u"27-Tarifa impressão de títulos pendentes"},
        {toRetornoDebitoTarifasCustas, 28, u"28-Tarifa título pago BDN"},
        {toRetornoDebitoTarifasCustas, 29, u"29-Tarifa título pago Term. Multi Funcao"},
        {toRetornoDebitoTarifasCustas, 30, u"30-Impressão de títulos baixados"},
        {toRetornoDebitoTarifasCustas, 31, u"31-Impressão de títulos pagos"},
        {toRetornoDebitoTarifasCustas, 32, u"32-Tarifa título pago Pagfor"},
        {toRetornoDebitoTarifasCustas, 33, u"33-Tarifa reg/pgto – guichê caixa"},
        {toRetornoDebitoTarifasCustas, 34, u"34-Tarifa título pago retaguarda"},
        {toRetornoDebitoTarifasCustas, 35, u"35-Tarifa título pago Subcentro"},
        {toRetornoDebitoTarifasCustas, 36, u"36-Tarifa título pago Cartao de Credito"},
        {toRetornoDebitoTarifasCustas, 37, u"37-Tarifa título pago Comp Eletrônica"},
        {toRetornoDebitoTarifasCustas, 38, u"38-Tarifa título Baix. Pg. Cartorio"},
        {toRetornoDebitoTarifasCustas, 39, u"39-Tarifa título baixado acerto BCO"},
        {toRetornoDebitoTarifasCustas, 40, u"40-Baixa registro em duplicidade"},
        {toRetornoDebitoTarifasCustas, 41, u"41-Tarifa título baixado decurso prazo"},
        {toRetornoDebitoTarifasCustas, 42, u"42-Tarifa título baixado Judicialmente"},
        {toRetornoDebitoTarifasCustas, 43, u"43-Tarifa título baixado via remessa"},
        {toRetornoDebitoTarifasCustas, 44, u"44-Tarifa título baixado rastreamento"},
        {toRetornoDebitoTarifasCustas, 45, u"45-Tarifa título baixado conf. Pedido"},
        {toRetornoDebitoTarifasCustas, 46, u"46-Tarifa título baixado protestado"},
        {toRetornoDebitoTarifasCustas, 47, u"47-Tarifa título baixado p/ devolucao"},
        {toRetornoDebitoTarifasCustas, 48, u"48-Tarifa título baixado franco pagto"},
        {toRetornoDebitoTarifasCustas, 49, u"49-Tarifa título baixado SUST/RET/CARTÓRIO"},
        {toRetornoDebitoTarifasCustas, 50, u"50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"},
        {toRetornoDebitoTarifasCustas, 51, u"51-Tarifa título transferido desconto"},
        {toRetornoDebitoTarifasCustas, 52, u"52-Cobrado baixa manual"},
        {toRetornoDebitoTarifasCustas, 53, u"53-Baixa por acerto cliente"},
        {toRetornoDebitoTarifasCustas, 54, u"54-Tarifa baixa por contabilidade"},
        {toRetornoDebitoTarifasCustas, 55, u"55-BIFAX"},
        {toRetornoDebitoTarifasCustas, 56, u"56-Consulta informações via internet"},
        {toRetornoDebitoTarifasCustas, 57, u"57-Arquivo retorno via internet"},
        {toRetornoDebitoTarifasCustas, 58, u"58-Tarifa emissão Papeleta"},
        {toRetornoDebitoTarifasCustas, 59, u"59-Tarifa fornec papeleta semi preenchida"},
        {toRetornoDebitoTarifasCustas, 60, u"60-Acondicionador de papeletas (RPB)S"},
        {toRetornoDebitoTarifasCustas, 61, u"61-Acond. De papelatas (RPB)s PERSONAL"},
        {toRetornoDebitoTarifasCustas, 62, u"62-Papeleta formulário branco"},
        {toRetornoDebitoTarifasCustas, 63, u"63-Formulário A4 serrilhado"},
        {toRetornoDebitoTarifasCustas, 64, u"64-Fornecimento de softwares transmiss"},
        {toRetornoDebitoTarifasCustas, 65, u"65-Fornecimento de softwares consulta"},
        {toRetornoDebitoTarifasCustas, 66, u"66-Fornecimento Micro Completo"},
        {toRetornoDebitoTarifasCustas, 67, u"67-Fornecimento MODEN"},
        {toRetornoDebitoTarifasCustas, 68, u"68-Fornecimento de máquina FAX"},
        {toRetornoDebitoTarifasCustas, 69, u"69-Fornecimento de maquinas oticas"},
        {toRetornoDebitoTarifasCustas, 70, u"70-Fornecimento de Impressoras"},
        {toRetornoDebitoTarifasCustas, 71, u"71-Reativação de título"},
        {toRetornoDebitoTarifasCustas, 72, u"72-Alteração de produto negociado"},
        {toRetornoDebitoTarifasCustas, 73, u"73-Tarifa emissao de contra recibo"},
        {toRetornoDebitoTarifasCustas, 74, u"74-Tarifa emissao 2ª via papeleta"},
        {toRetornoDebitoTarifasCustas, 75, u"75-Tarifa regravação arquivo retorno"},
        {toRetornoDebitoTarifasCustas, 76, u"76-Arq. Títulos a vencer mensal"},
        {toRetornoDebitoTarifasCustas, 77, u"77-Listagem auxiliar de crédito"},
        {toRetornoDebitoTarifasCustas, 78, u"78-Tarifa cadastro cartela instrução permanente"},
        {toRetornoDebitoTarifasCustas, 79, u"79-Canalização de Crédito"},
        {toRetornoDebitoTarifasCustas, 80, u"80-Cadastro de Mensagem Fixa"},
        {toRetornoDebitoTarifasCustas, 81, u"81-Tarifa reapresentação automática título"},
        {toRetornoDebitoTarifasCustas, 82, u"82-Tarifa registro título déb. Automático"},
        {toRetornoDebitoTarifasCustas, 83, u"83-Tarifa Rateio de Crédito"},
        {toRetornoDebitoTarifasCustas, 84, u"84-Emissão papeleta sem valor"},
        {toRetornoDebitoTarifasCustas, 85, u"85-Sem uso"},
        {toRetornoDebitoTarifasCustas, 86, u"86-Cadastro de reembolso de diferença"},
        {toRetornoDebitoTarifasCustas, 87, u"87-Relatório fluxo de pagto"},
        {toRetornoDebitoTarifasCustas, 88, u"88-Emissão Extrato mov. Carteira"},
        {toRetornoDebitoTarifasCustas, 89, u"89-Mensagem campo local de pagto"},
        {toRetornoDebitoTarifasCustas, 90, u"90-Cadastro Concessionária serv. Publ."},
        {toRetornoDebitoTarifasCustas, 91, u"91-Classif. Extrato Conta Corrente"},
        {toRetornoDebitoTarifasCustas, 92, u"92-Contabilidade especial"},
        {toRetornoDebitoTarifasCustas, 93, u"93-Realimentação pagto"},
        {toRetornoDebitoTarifasCustas, 94, u"94-Repasse de Créditos"},
        {toRetornoDebitoTarifasCustas, 95, u"95-Tarifa reg. pagto Banco Postal"},
        {toRetornoDebitoTarifasCustas, 96, u"96-Tarifa reg. Pagto outras mídias"},
        {toRetornoDebitoTarifasCustas, 97, u"97-Tarifa Reg/Pagto – Net Empresa"},
        {toRetornoDebitoTarifasCustas, 98, u"98-Tarifa título pago vencido"},
        {toRetornoDebitoTarifasCustas, 99, u"99-TR Tít. Baixado por decurso prazo"},
        {toRetornoDebitoTarifasCustas, 100, u"100-Arquivo Retorno Antecipado"},
        {toRetornoDebitoTarifasCustas, 101, u"101-Arq retorno Hora/Hora"},
        {toRetornoDebitoTarifasCustas, 102, u"102-TR. Agendamento Déb Aut"},
        {toRetornoDebitoTarifasCustas, 103, u"103-TR. Tentativa cons Déb Aut"},
        {toRetornoDebitoTarifasCustas, 104, u"104-TR Crédito on-line"},
        {toRetornoDebitoTarifasCustas, 105, u"105-TR. Agendamento rat. Crédito"},
        {toRetornoDebitoTarifasCustas, 106, u"106-TR Emissão aviso rateio"},
        {toRetornoDebitoTarifasCustas, 107, u"107-Extrato de protesto"},
        {toRetornoDebitoTarifasCustas, 110, u"110-Tarifa reg/pagto Bradesco Expresso"},
        {toRetornoDesagendamentoDebitoAutomatico, 81, u"81-Tentativas esgotadas, baixado"},
        {toRetornoDesagendamentoDebitoAutomatico, 82, u"82-Tentativas esgotadas, pendente"},
        {toRetornoDesagendamentoDebitoAutomatico, 83, u"83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
        {toRetornoDesagendamentoDebitoAutomatico, 84, u"84-Cancelado pelo sacado e baixado, conforme negociação"},
        {toRetornoEntradaRejeitadaCepIrregular, 48, u"48-CEP invalido"},
        {toRetornoLiquidacaoNormal, 0, u"00-Titulo pago com dinheiro"},
        {toRetornoLiquidacaoNormal, 15, u"15-Titulo pago com cheque"},
        {toRetornoLiquidacaoNormal, 42, u"42-Rateio nao efetuado"},
        {toRetornoLiquidacaoAposBaixaTituloNaoRegistrado, 0, u"00-Pago com dinheiro"},
        {toRetornoLiquidacaoAposBaixaTituloNaoRegistrado, 15, u"15-Pago com cheque"},
        {toRetornoLiquidacaoCartorio, 0, u"00-Pago com dinheiro"},
        {toRetornoLiquidacaoCartorio, 15, u"15-Pago com cheque"},
        {toRetornoOcorrenciasPagador, 78, u"78-Sacado alega que faturamento e indevido"},
        {toRetornoOcorrenciasPagador, 116, u"116-Sacado aceita/reconhece o faturamento"},
        {toRetornoEntradaConfirmada, 0, u"00-Ocorrencia aceita"},
        {toRetornoEntradaConfirmada, 1, u"01-Codigo de banco inválido"},
        {toRetornoEntradaConfirmada, 4, u"04-Cod. movimentacao nao permitido p/ a carteira"},
        {toRetornoEntradaConfirmada, 15, u"15-Caracteristicas de Cobranca Imcompativeis"},
        {toRetornoEntradaConfirmada, 17, u"17-Data de vencimento anterior a data de emissão"},
        {toRetornoEntradaConfirmada, 21, u"21-Espécie do Título inválido"},
        {toRetornoEntradaConfirmada, 24, u"24-Data da emissão inválida"},
        {toRetornoEntradaConfirmada, 38, u"38-Prazo para protesto inválido"},
        {toRetornoEntradaConfirmada, 39, u"39-Pedido para protesto não permitido para título"},
        {toRetornoEntradaConfirmada, 43, u"43-Prazo para baixa e devolução inválido"},
        {toRetornoEntradaConfirmada, 45, u"45-Nome do Sacado inválido"},
        {toRetornoEntradaConfirmada, 46, u"46-Tipo/num. de inscrição do Sacado inválidos"},
        {toRetornoEntradaConfirmada, 47, u"47-Endereço do Sacado não informado"},
        {toRetornoEntradaConfirmada, 48, u"48-CEP invalido"},
        {toRetornoEntradaConfirmada, 50, u"50-CEP referente a Banco correspondente"},
        {toRetornoEntradaConfirmada, 53, u"53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
        {toRetornoEntradaConfirmada, 54, u"54-Sacador/avalista não informado"},
        {toRetornoEntradaConfirmada, 67, u"67-Débito automático agendado"},
        {toRetornoEntradaConfirmada, 68, u"68-Débito não agendado - erro nos dados de remessa"},
        {toRetornoEntradaConfirmada, 69, u"69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
        {toRetornoEntradaConfirmada, 70, u"70-Débito não agendado - Cedente não autorizado pelo Sacado"},
        {toRetornoEntradaConfirmada, 71, u"71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
        {toRetornoEntradaConfirmada, 72, u"72-Débito não agendado - Código de moeda diferente de R$"},
        {toRetornoEntradaConfirmada, 73, u"73-Débito não agendado - Data de vencimento inválida"},
        {toRetornoEntradaConfirmada, 75, u"75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
        {toRetornoEntradaConfirmada, 86, u"86-Seu número do documento inválido"},
        {toRetornoEntradaConfirmada, 89, u"89-Email sacado nao enviado - Titulo com debito automatico"},
        {toRetornoEntradaConfirmada, 90, u"90-Email sacado nao enviado - Titulo com cobranca sem registro"},
        {toRetornoEntradaRejeitada, 2, u"02-Codigo do registro detalhe invalido"},
        {toRetornoEntradaRejeitada, 3, u"03-Codigo da Ocorrencia Invalida"},
        {toRetornoEntradaRejeitada, 4, u"04-Codigo da Ocorrencia nao permitida para a carteira"},
        {toRetornoEntradaRejeitada, 5, u"05-Codigo de Ocorrencia nao numerico"},
        {toRetornoEntradaRejeitada, 7, u"Agencia\\Conta\\Digito invalido"},
        {toRetornoEntradaRejeitada, 8, u"Nosso numero invalido"},
        {toRetornoEntradaRejeitada, 9, u"Nosso numero duplicado"},
        {toRetornoEntradaRejeitada, 10, u"Carteira invalida"},
        {toRetornoEntradaRejeitada, 13, u"Idetificacao da emissao do boleto invalida"},
        {toRetornoEntradaRejeitada, 16, u"Data de vencimento invalida"},
        {toRetornoEntradaRejeitada, 18, u"Vencimento fora do prazo de operacao"},
        {toRetornoEntradaRejeitada, 20, u"Valor do titulo invalido"},
        {toRetornoEntradaRejeitada, 21, u"Especie do titulo invalida"},
        {toRetornoEntradaRejeitada, 22, u"Especie nao permitida para a carteira"},
        {toRetornoEntradaRejeitada, 24, u"Data de emissao invalida"},
        {toRetornoEntradaRejeitada, 28, u"Codigo de desconto invalido"},
        {toRetornoEntradaRejeitada, 38, u"Prazo para protesto invalido"},
        {toRetornoEntradaRejeitada, 44, u"Agencia cedente nao prevista"},
        {toRetornoEntradaRejeitada, 45, u"Nome cedente nao informado"},
        {toRetornoEntradaRejeitada, 46, u"Tipo/numero inscricao sacado invalido"},
        {toRetornoEntradaRejeitada, 47, u"Endereco sacado nao informado"},
        {toRetornoEntradaRejeitada, 48, u"CEP invalido"},
        {toRetornoEntradaRejeitada, 50, u"CEP irregular - Banco correspondente"},
        {toRetornoEntradaRejeitada, 63, u"Entrada para titulo ja cadastrado"},
        {toRetornoEntradaRejeitada, 65, u"Limite excedido"},
        {toRetornoEntradaRejeitada, 66, u"Numero autorizacao inexistente"},
        {toRetornoEntradaRejeitada, 68, u"Debito nao agendado - Erro nos dados da remessa"},
        {toRetornoEntradaRejeitada, 69, u"Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
        {toRetornoEntradaRejeitada, 70, u"Debito nao agendado - Cedente nao autorizado pelo sacado"},
        {toRetornoEntradaRejeitada, 71, u"Debito nao agendado - Cedente nao participa de debito automatico"},
        {toRetornoEntradaRejeitada, 72, u"Debito nao agendado - Codigo de moeda diferente de R$"},
        {toRetornoEntradaRejeitada, 73, u"Debito nao agendado - Data de vencimento invalida"},
        {toRetornoEntradaRejeitada, 74, u"Debito nao agendado - Conforme seu pedido titulo nao registrado"},
        {toRetornoEntradaRejeitada, 75, u"Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
    };
    // The binary search is only valid on rows in this order, so the sort must stay even if the
    // list above looks ordered: kinds are ranked by the value of their enumerator, not by their
    // place in the list. std::sort does not preserve the order of equal elements, so with a
    // duplicated kind and code it would be unspecified which text is found.
    std::sort(t.begin(), t.end(), antesMotivo);
    // The local vector becomes the static one without its rows being copied one by one, and the
    // text pointers remain valid because they refer to literals, not to storage inside the vector.
    return t;
  }();
  // Returned by reference, so a lookup does not copy the table. The reference stays good between
  // calls because the vector is neither resized nor rebuilt.
  return tabela;
}

// Each of these four keys also exists in the shared table, so the rows replace texts and add no
// new codes. Code 42 of toRetornoBaixaRejeitada, for example, loses the words "via Telebradesco".
// The order of the rows does not matter here, because the list is scanned from the start and not
// searched by halves.
const MotivoCompartilhado kMotivosUniprime[] = {
    {toRetornoBaixaRejeitada, 42, u"42-Codigo para baixa/devolucao invalido"},
    {toRetornoComandoRecusado, 28, u"28-Código de desconto inválido"},
    {toRetornoDebitoTarifasCustas, 13, u"13-Tarifa titulo pago no Uniprime"},
    {toRetornoDebitoTarifasCustas, 110, u"110-Tarifa reg/pagto Uniprime"},
};
// A list of its own that does not build on the one above: code 42 of toRetornoBaixaRejeitada is
// absent, so this variant gets the shared text for it. Codes 13 and 45 replace shared texts, while
// 27 under toRetornoEntradaConfirmada has no shared row and is known to this variant only.
const MotivoCompartilhado kMotivosUniprimeNortePR[] = {
    {toRetornoDebitoTarifasCustas, 13, u"13-Tarifa titulo pago no banco cedente"},
    {toRetornoEntradaConfirmada, 27, u"27-Valor/taxa de juros mora inválido"},
    {toRetornoEntradaRejeitada, 45, u"Nome do pagador nao informado"},
};
// Adds a code that the shared table does not have under toRetornoEntradaConfirmada, where the rows
// go from 75 to 86. The two adjacent literals are joined by the compiler into one text, and the
// space that ends the first keeps "as" and "empresas" apart.
const MotivoCompartilhado kMotivosMoneyPlus[] = {
    {toRetornoEntradaConfirmada, 76,
     u"76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as "
     u"empresas cadastradas nessa condição"},
};

// Taking the array by reference lets the compiler deduce N, so a row can be added to a list
// without updating a count. A pointer would not bind to this parameter. Each list has at most four
// rows, which makes a plain scan sufficient and spares the lists any rule about order.
template <size_t N>
const char16_t* procuraVarianteMotivo(const MotivoCompartilhado (&v)[N], TKvTipoOcorrencia Tipo, int Codigo) {
  // Kind and code must both match, and the first match wins. With the Uniprime list,
  // toRetornoComandoRecusado and 42 match nothing: the row with 42 belongs to
  // toRetornoBaixaRejeitada, and the row of the right kind has code 28.
  for (const auto& m : v)
    if (m.tipo == Tipo && m.codigo == Codigo) return m.texto;
  // Null is not an error here. It tells the caller that the variant has no wording of its own for
  // this pair, so the shared table should be asked.
  return nullptr;
}

}  // namespace

// Looks for the most specific text first: the variant's list, then the shared table, then the
// generic description. A variant therefore needs to list only what differs. An unknown pair is no
// failure, because the call ends in the generic description instead of raising an error. The
// result is a separate QString, independent of the tables.
QString MotivoRejeicaoCompartilhado(TKvTipoOcorrencia Tipo, int Codigo, TVarianteMotivos Variante) {
  // Stays null until a source has an answer; each later step tests it to know whether it still has
  // to search.
  const char16_t* texto = nullptr;
  // There is no default branch, so an enumerator added without a case would leave texto null and
  // act like Padrao, using the shared texts alone. Leaving default out also allows compilers to
  // warn about the unhandled value.
  switch (Variante) {
    case TVarianteMotivos::Uniprime: texto = procuraVarianteMotivo(kMotivosUniprime, Tipo, Codigo); break;
    case TVarianteMotivos::UniprimeNortePR: texto = procuraVarianteMotivo(kMotivosUniprimeNortePR, Tipo, Codigo); break;
    case TVarianteMotivos::MoneyPlus: texto = procuraVarianteMotivo(kMotivosMoneyPlus, Tipo, Codigo); break;
    // No exceptions to look up, so the shared table answers directly.
    case TVarianteMotivos::Padrao: break;
  }
  // Skipped when the variant has already answered, which is what gives its wording priority over
  // the shared one. For Uniprime, toRetornoDebitoTarifasCustas with 13 stops before this point,
  // while 12 goes on to the shared row "12-Tarifa de registro". The shared table is also not built
  // until some lookup gets this far.
  if (!texto) {
    const auto& t = tabelaMotivos();
    // The key has the type of a row so that antesMotivo can compare it with the table. Its text
    // can be null because that function reads only the kind and the code.
    const MotivoCompartilhado chave{Tipo, Codigo, nullptr};
    // Finds the first row that is not before the key, by halving the range, which takes about nine
    // comparisons for a few hundred rows. That row is merely where the key would belong and need
    // not be equal to it, hence the test that follows.
    const auto it = std::lower_bound(t.begin(), t.end(), chave, antesMotivo);
    // The end test has to come first, since the end iterator must not be dereferenced. The other
    // two reject a neighbour: toRetornoLiquidacaoNormal has the codes 0, 15 and 42, so a search
    // for 16 lands on 42 and is refused, while a search for 15 lands on its own row and is
    // accepted. A code above the last one of its kind may land on a row of another kind, which the
    // test on tipo catches.
    if (it != t.end() && it->tipo == Tipo && it->codigo == Codigo) texto = it->texto;
  }
  // fromUtf16 reads up to the terminating zero and copies the characters into the QString. The
  // fallback receives only the code, so its wording cannot depend on the kind: 16 under
  // toRetornoLiquidacaoNormal ends up as MotivoSemDescricao(16).
  return texto ? QString::fromUtf16(texto) : TKvBancoClass::MotivoSemDescricao(Codigo);
}

}  // namespace kvboleto
