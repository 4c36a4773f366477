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
#include "finance/boleto/banks/KvBancoCecred.h"
#include "finance/boleto/banks/KvBancoBrasilSicoob.h"
#include "finance/boleto/banks/KvBancoBanese.h"
#include "finance/boleto/banks/KvBancoCredisis.h"
#include "finance/boleto/banks/KvUniprime.h"
#include "finance/boleto/banks/KvUniprimeNortePR.h"
#include "finance/boleto/banks/KvBancoCresolSCRS.h"
#include "finance/boleto/banks/KvBancoCresol.h"
#include "finance/boleto/banks/KvBancoBradescoMoneyPlus.h"
#include "finance/boleto/banks/KvBancoAlfa.h"
#include "finance/boleto/banks/KvBancoInter.h"
#include "finance/boleto/banks/KvBancoBS2.h"
#include "finance/boleto/banks/KvBancoDaycoval.h"
#include "finance/boleto/banks/KvBancoPine.h"
#include "finance/boleto/banks/KvBancoRendimento.h"
#include "finance/boleto/banks/KvBancoSafraBradesco.h"
#include "finance/boleto/banks/KvBancoUnicredES.h"
#include "finance/boleto/banks/KvBancoUnicredSC.h"
#include "finance/boleto/banks/KvBancoC6.h"
#include "finance/boleto/banks/KvBancoSofisaSantander.h"
#include "finance/boleto/banks/KvBancoABCBrasil.h"

namespace kvboleto {

// Creates the bank object for a member of the selector and passes ownership to the caller through
// the unique_ptr. The result is not null for any member: one without a case here falls to the
// shared base class. Selector is handed to the constructor as a plain pointer, so this function
// takes no ownership of it.
std::unique_ptr<TKvBancoClass> CriaBancoClass(TKvTipoCobranca Tipo, TKvBanco* Selector) {
  switch (Tipo) {
    case cobUnicredRS: return std::make_unique<TKvBancoUnicredRS>(Selector);
    // Two members share one class and the same false flag, so the choice between them makes no
    // difference to the object created here.
    case cobBancoDoBrasil: case cobBancoDoBrasilWS: return std::make_unique<TKvBancoBrasil>(Selector, false);
    // The same class as the two members above, told apart by the flag alone. GetTipoCobranca
    // answers bank 1 with cobBancoDoBrasil, so this variant is not reached from a bank number and
    // has to be selected by its member.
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
    // GetTipoCobranca gives cobCaixaEconomica for bank 104. A return that makes lerLinhas switch
    // banks therefore selects the class of the line above, and this one needs its member to be set
    // explicitly.
    case cobCaixaSicob: return std::make_unique<TKvCaixaEconomicaSICOB>(Selector);
    case cobHSBC: return std::make_unique<TKvBancoHSBC>(Selector);
    case cobBancoSafra: return std::make_unique<TKvBancoSafra>(Selector);
    case cobBancoDoNordeste: return std::make_unique<TKvBancoNordeste>(Selector);
    case cobBicBanco: return std::make_unique<TKvBancoBic>(Selector);
    case cobBRB: return std::make_unique<TKvBancoBRB>(Selector);
    // A variant that GetTipoCobranca does not return: the number 237 leads to cobBradesco. The
    // same holds for cobBancoDoBrasilSICOOB, whose number 1 leads to cobBancoDoBrasil if it shares
    // that number with the main bank's class.
    case cobBradescoSICOOB: return std::make_unique<TKvBancoBradescoSICOOB>(Selector);
    case cobCitiBank: return std::make_unique<TKvBancoCitiBank>(Selector);
    case cobBancoCECRED: return std::make_unique<TKvBancoCecred>(Selector);
    case cobBancoDoBrasilSICOOB: return std::make_unique<TKvBancoBrasilSICOOB>(Selector);
    case cobBanese: return std::make_unique<TKvBancoBanese>(Selector);
    case cobCrediSIS: return std::make_unique<TKvBancoCredisis>(Selector);
    case cobUniprime: return std::make_unique<TKvUniprime>(Selector);
    case cobUniprimeNortePR: return std::make_unique<TKvUniprimeNortePR>(Selector);
    // Bank 133 is answered with cobBancoCresol, the next case, so this class is created for a
    // caller that names the member itself.
    case cobBancoCresolSCRS: return std::make_unique<TKvBancoCresolSCRS>(Selector);
    case cobBancoCresol: return std::make_unique<TKvBancoCresol>(Selector);
    case cobMoneyPlus: return std::make_unique<TKvBancoBradescoMoneyPlus>(Selector);
    case cobBancoAlfa: return std::make_unique<TKvBancoAlfa>(Selector);
    case cobBancoInter: return std::make_unique<TKvBancoInter>(Selector);
    case cobBS2: return std::make_unique<TKvBancoBS2>(Selector);
    case cobSafraBradesco: return std::make_unique<TKvBancoSafraBradesco>(Selector);
    case cobBancoRendimento: return std::make_unique<TKvBancoRendimento>(Selector);
    case cobDaycoval: return std::make_unique<TKvBancoDaycoval>(Selector);
    case cobBancoPine: return std::make_unique<TKvBancoPine>(Selector);
    // This and the case above are the two results GetTipoCobranca can give for bank 643, where
    // wallet 9 selects this one and other wallets the one above.
    case cobBancoPineBradesco: return std::make_unique<TKvBancoPineBradesco>(Selector);
    case cobUnicredES: return std::make_unique<TKvBancoUnicredES>(Selector);
    case cobUnicredSC: return std::make_unique<TKvBancoUnicredSC>(Selector);
    case cobBancoC6: return std::make_unique<TKvBancoC6>(Selector);
    case cobBancoSofisaSantander: return std::make_unique<TKvBancoSofisaSantander>(Selector);
    case cobBancoABCBrasil: return std::make_unique<TKvBancoABCBrasil>(Selector);
    // Leaves the switch instead of throwing, so a member without a class is not an error at this
    // point. A new bank needs its include and its case above, or it will silently get the base
    // class.
    default: break;
  }
  // The base class is created directly, which requires it to stay non-abstract: a pure virtual
  // method added to TKvBancoClass would break this line.
  return std::make_unique<TKvBancoClass>(Selector);
}

}  // namespace kvboleto
