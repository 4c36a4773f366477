// The registry of the bank classes: which class the selector creates for each member.
// A bank whose class is in the program gets it; the others get a stand-in with the
// bank's number, name, check digit and widths (its returns are recognised, its slips
// and files refused). A bank's own class replaces its line here.
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoUnicredRS.h"
#include "finance/boleto/banks/KvBancoBrasil.h"
#include "finance/boleto/banks/KvBancoAmazonia.h"
#include "finance/boleto/banks/KvBancoBradesco.h"
#include "finance/boleto/banks/KvBancoMercantil.h"
#include "finance/boleto/banks/KvBancoItau.h"
#include "finance/boleto/banks/KvBancoSantander.h"
#include "finance/boleto/banks/KvBanrisul.h"
#include "finance/boleto/banks/KvBancoob.h"
#include "finance/boleto/banks/KvBancoBanestes.h"
#include "finance/boleto/banks/KvBancoSicredi.h"
#include "finance/boleto/banks/KvBancoCaixa.h"
#include "finance/boleto/banks/KvBancoCaixaSicob.h"
#include "finance/boleto/banks/KvBancoHSBC.h"
#include "finance/boleto/banks/KvBancoSafra.h"
#include "finance/boleto/banks/KvBancoNordeste.h"
#include "finance/boleto/banks/KvBancoBic.h"
#include "finance/boleto/banks/KvBancoBRB.h"
#include "finance/boleto/banks/KvBancoBradescoSicoob.h"
#include "finance/boleto/banks/KvBancoCitiBank.h"
#include "finance/boleto/banks/KvBancoUnicredES.h"
#include "finance/boleto/banks/KvBancoUnicredSC.h"
#include "finance/boleto/banks/KvBancoC6.h"
#include "finance/boleto/banks/KvBancoSofisaSantander.h"
#include "finance/boleto/banks/KvBancoABCBrasil.h"

namespace kvboleto {

namespace {

using Reservado = TKvBancoReservado::Dados;

// Number, digit, name, own-number, branch, account and wallet widths, correspondent.
const Reservado* dadosReservado(TKvTipoCobranca Tipo) {
  static const Reservado safraBradesco{237, 2, "Banco Safra", 9, 4, 7, 2, 422};
  static const Reservado cecred{85, 1, "Banco Cecred", 17, 4, 8, 2, 0};
  static const Reservado bbSicoob{1, 9, "Banco do Brasil", 7, 4, 8, 2, 756};
  static const Reservado uniprime{99, 10, "Uniprime", 11, 4, 7, 2, 0};
  static const Reservado banese{47, 7, "Banese", 9, 2, 9, 2, 0};
  static const Reservado credisis{97, 3, "CrediSIS", 6, 4, 12, 2, 0};
  static const Reservado cresolSCRS{237, 2, "Bradesco", 11, 5, 7, 2, 133};
  static const Reservado daycoval{707, 2, "Banco Daycoval", 10, 4, 7, 3, 0};
  static const Reservado uniprimeNortePR{84, 1, "Uniprime", 11, 4, 7, 2, 0};
  static const Reservado pine{643, 2, "Pine", 10, 4, 6, 3, 0};
  static const Reservado pineBradesco{237, 2, "Bradesco", 11, 4, 6, 2, 643};
  static const Reservado alfa{25, 2, "BANCO ALFA S.A.", 11, 5, 7, 2, 0};
  static const Reservado cresol{133, 3, "Cresol", 11, 5, 7, 2, 0};
  static const Reservado moneyPlus{274, 7, "MONEYPLUS", 11, 4, 7, 2, 0};
  static const Reservado rendimento{633, 2, "RENDIMENTO", 11, 4, 7, 2, 0};
  static const Reservado inter{77, 9, "INTER", 11, 4, 9, 3, 0};
  static const Reservado bs2{218, 6, "Banco Bs2", 11, 4, 8, 3, 0};
  switch (Tipo) {
    case cobSafraBradesco: return &safraBradesco;
    case cobBancoCECRED: return &cecred;
    case cobBancoDoBrasilSICOOB: return &bbSicoob;
    case cobUniprime: return &uniprime;
    case cobBanese: return &banese;
    case cobCrediSIS: return &credisis;
    case cobBancoCresolSCRS: return &cresolSCRS;
    case cobDaycoval: return &daycoval;
    case cobUniprimeNortePR: return &uniprimeNortePR;
    case cobBancoPine: return &pine;
    case cobBancoPineBradesco: return &pineBradesco;
    case cobBancoAlfa: return &alfa;
    case cobBancoCresol: return &cresol;
    case cobMoneyPlus: return &moneyPlus;
    case cobBancoRendimento: return &rendimento;
    case cobBancoInter: return &inter;
    case cobBS2: return &bs2;
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<TKvBancoClass> CriaBancoClass(TKvTipoCobranca Tipo, TKvBanco* Selector) {
  switch (Tipo) {
    case cobUnicredRS: return std::make_unique<TKvBancoUnicredRS>(Selector);
    case cobBancoDoBrasil: case cobBancoDoBrasilWS: return std::make_unique<TKvBancoBrasil>(Selector, false);
    case cobBancoDoBrasilAPI: return std::make_unique<TKvBancoBrasil>(Selector, true);
    case cobBancoDaAmazonia: return std::make_unique<TKvBancoAmazonia>(Selector);
    case cobBradesco: return std::make_unique<TKvBancoBradesco>(Selector);
    case cobBancoMercantil: return std::make_unique<TKvBancoMercantil>(Selector);
    case cobItau: return std::make_unique<TKvBancoItau>(Selector);
    case cobSantander: return std::make_unique<TKvBancoSantander>(Selector);
    case cobBanrisul: return std::make_unique<TKvBanrisul>(Selector);
    case cobBancoob: return std::make_unique<TKvBancoob>(Selector);
    case cobBanestes: return std::make_unique<TKvBancoBanestes>(Selector);
    case cobSicred: return std::make_unique<TKvBancoSicredi>(Selector);
    case cobCaixaEconomica: return std::make_unique<TKvCaixaEconomica>(Selector);
    case cobCaixaSicob: return std::make_unique<TKvCaixaEconomicaSICOB>(Selector);
    case cobHSBC: return std::make_unique<TKvBancoHSBC>(Selector);
    case cobBancoSafra: return std::make_unique<TKvBancoSafra>(Selector);
    case cobBancoDoNordeste: return std::make_unique<TKvBancoNordeste>(Selector);
    case cobBicBanco: return std::make_unique<TKvBancoBic>(Selector);
    case cobBRB: return std::make_unique<TKvBancoBRB>(Selector);
    case cobBradescoSICOOB: return std::make_unique<TKvBancoBradescoSICOOB>(Selector);
    case cobCitiBank: return std::make_unique<TKvBancoCitiBank>(Selector);
    case cobUnicredES: return std::make_unique<TKvBancoUnicredES>(Selector);
    case cobUnicredSC: return std::make_unique<TKvBancoUnicredSC>(Selector);
    case cobBancoC6: return std::make_unique<TKvBancoC6>(Selector);
    case cobBancoSofisaSantander: return std::make_unique<TKvBancoSofisaSantander>(Selector);
    case cobBancoABCBrasil: return std::make_unique<TKvBancoABCBrasil>(Selector);
    default: break;
  }
  if (const Reservado* d = dadosReservado(Tipo)) return std::make_unique<TKvBancoReservado>(Selector, *d);
  return std::make_unique<TKvBancoClass>(Selector);
}

}  // namespace kvboleto
